/*
 * Turns a start point and a list of points into a dense polyline, then finds points on it by
 * distance travelled. The constructor does all the curve work once: it fills samples_, then adds
 * up a running length for each sample and the total. At only searches those lengths, so samples_
 * and lengths_ must keep the same size and order.
 */
#include "platform/tween/PathSampler.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Passes through p1 at t 0 and p2 at t 1; p0 and p3 only shape the tangents.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

Vector3 Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

}  // namespace

PathSampler::PathSampler(const Vector3& start, const std::vector<Vector3>& points, PathType type, int resolution) {
    resolution = std::max(1, resolution);
    samples_.push_back(start);
    switch (type) {
        case PathType::Linear:
            samples_.insert(samples_.end(), points.begin(), points.end());
            break;
        case PathType::CatmullRom: {
            std::vector<Vector3> all{start};
            all.insert(all.end(), points.begin(), points.end());
            int n = static_cast<int>(all.size());
            // With no points n is 1, so the body, which reads all[1], never runs.
            for (int i = 0; i + 1 < n; ++i) {
                // The ends are mirrored so the curve leaves and reaches them naturally.
                Vector3 p0 = i > 0 ? all[i - 1] : all[0] * 2 - all[1];
                Vector3 p3 = i + 2 < n ? all[i + 2] : all[n - 1] * 2 - all[n - 2];
                // k starts at 1 because the start or the previous segment already gave the point
                // at 0.
                for (int k = 1; k <= resolution; ++k)
                    samples_.push_back(CatmullRom(p0, all[i], all[i + 1], p3, static_cast<float>(k) / resolution));
            }
            break;
        }
        case PathType::CubicBezier: {
            if (points.size() % 3 != 0)
                Log::Warning("Tween: a cubic Bezier path takes points in threes; the extra points are ignored");
            Vector3 from = start;
            // Each three are two control points and an end point; 7 points give two segments and
            // the last one is left out.
            for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
                for (int k = 1; k <= resolution; ++k)
                    samples_.push_back(
                        Bezier(from, points[i], points[i + 1], points[i + 2], static_cast<float>(k) / resolution));
                from = points[i + 2];
            }
            break;
        }
    }
    lengths_.assign(samples_.size(), 0);
    for (std::size_t i = 1; i < samples_.size(); ++i)
        lengths_[i] = lengths_[i - 1] + Vector3::Distance(samples_[i - 1], samples_[i]);
    total_ = lengths_.back();
}

Vector3 PathSampler::At(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    // A path without length has nothing to divide by: fractions below 1 give the start, 1 gives
    // the last sample.
    if (samples_.size() == 1 || total_ <= 0) return t < 1 ? samples_.front() : samples_.back();
    float want = t * total_;
    // With lengths 0, 1, 3 and t 0.5, want is 1.5: the search stops at index 2 and f is 0.25 of
    // that segment.
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), want);
    if (it == lengths_.begin()) return samples_.front();
    if (it == lengths_.end()) return samples_.back();
    std::size_t i = static_cast<std::size_t>(it - lengths_.begin());
    float seg = lengths_[i] - lengths_[i - 1];
    float f = seg > 0 ? (want - lengths_[i - 1]) / seg : 1.0f;
    return Vector3::LerpUnclamped(samples_[i - 1], samples_[i], f);
}

}  // namespace platform
