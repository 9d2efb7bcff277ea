/*
 * Works out the outline a collider shows on screen. Project places a handful of world points that
 * span the shape, sends them through the camera and lets ConvexHull drop those that fall inside.
 * This works because the shapes are convex and an orthographic view keeps convex shapes convex.
 */
#include "platform/render/ColliderOutline.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// Twice the signed area of the triangle o, a, b: positive for a left turn, 0 on one line. (0,0),
// (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// An infinite or NaN size counts as 0, so it cannot put NaN coordinates into the hull's sort.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

// A ring in the camera's plane: what a ball looks like from any orthographic view.
void AddRing(std::vector<Vector3>& out, Vector3 centre, float radius, Vector3 right, Vector3 up) {
    for (int i = 0; i < ColliderOutline::kRoundSegments; ++i) {
        // The end angle is left out because it would repeat the first point. Step 8 of 32 is a
        // quarter turn and lands on `up`.
        const float a = 2.0f * kPi * static_cast<float>(i) / ColliderOutline::kRoundSegments;
        out.push_back(centre + right * (std::cos(a) * radius) + up * (std::sin(a) * radius));
    }
}

}  // namespace

std::vector<Vector2> ColliderOutline::ConvexHull(std::vector<Vector2> p) {
    std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Sorting has put equal points side by side, which unique needs.
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return {};
    std::vector<Vector2> hull(2 * p.size());
    std::size_t k = 0;
    // The lower chain, left to right. A middle point that makes a right turn or lies on the line
    // is dropped.
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The upper chain, back from right to left. `t` keeps it from removing the point where the
    // lower chain ended.
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    // The walk ends on the point it began with, so the last entry is cut. Points on one line leave
    // two here and give an empty result.
    hull.resize(k - 1);
    if (hull.size() < 3) return {};
    return hull;
}

std::vector<Vector2> ColliderOutline::Project(const Collider& collider, const Camera& camera) {
    const Transform* t = collider.transform();
    const Collider::Geometry g = collider.geometry();
    const Vector3 scale = Abs(t->lossyScale());
    const Vector3 centre = t->TransformPoint(g.center);
    const Quaternion rot = t->rotation();
    const Vector3 camRight = camera.transform()->right(), camUp = camera.transform()->up();

    std::vector<Vector3> world;
    using K = Collider::Geometry::Kind;
    switch (g.kind) {
        case K::Box: {
            const Vector3 half = Abs(Vector3::Scale(g.size, scale)) * 0.5f;
            const Vector3 ax = rot * Vector3::right() * Finite(half.x), ay = rot * Vector3::up() * Finite(half.y),
                          az = rot * Vector3::forward() * Finite(half.z);
            // The bits of i choose the side on each axis: i = 5 is +x, -y, +z.
            for (int i = 0; i < 8; ++i)
                world.push_back(centre + ax * ((i & 1) ? 1.0f : -1.0f) + ay * ((i & 2) ? 1.0f : -1.0f) +
                                az * ((i & 4) ? 1.0f : -1.0f));
            break;
        }
        case K::Sphere: {
            const float r = Finite(std::fabs(g.radius) * std::max({scale.x, scale.y, scale.z}));
            AddRing(world, centre, r, camRight, camUp);
            break;
        }
        case K::Capsule: {
            const int axis = std::clamp(g.direction, 0, 2);
            const float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
            const float across = axis == 0   ? std::max(scale.y, scale.z)
                                 : axis == 1 ? std::max(scale.x, scale.z)
                                             : std::max(scale.x, scale.y);
            const float r = Finite(std::fabs(g.radius) * across);
            // The height includes both round ends: height 2 with radius 0.5 puts the ring centres
            // 0.5 from the middle. A capsule shorter than its diameter gets 0 and looks like a
            // ball.
            const float halfSegment = std::max(0.0f, Finite(std::fabs(g.height * along)) * 0.5f - r);
            const Vector3 local = axis == 0 ? Vector3::right() : axis == 1 ? Vector3::up() : Vector3::forward();
            const Vector3 dir = rot * local * halfSegment;
            AddRing(world, centre + dir, r, camRight, camUp);
            AddRing(world, centre - dir, r, camRight, camUp);
            break;
        }
    }
    std::vector<Vector2> screen;
    screen.reserve(world.size());
    for (const Vector3& w : world) {
        const Vector3 s = camera.WorldToScreenPoint(w);
        screen.push_back({s.x, s.y});
    }
    return ConvexHull(std::move(screen));
}

}  // namespace platform
