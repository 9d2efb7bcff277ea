/*
 * Builds, combines and takes apart rotations, leaving most of the quaternion algebra to glm and
 * converting at the edges with ToGlm and FromGlm. Degrees are turned into radians here, since glm
 * works in radians. Directions are normalised on entry, and a zero direction gives the identity
 * instead of a division by zero. Euler and eulerAngles are a pair that must agree on the order of
 * the turns.
 */
#include "platform/core/Quaternion.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Mathf.h"

namespace platform {
namespace {

// glm's constructor takes w first, while Quaternion keeps it last.
glm::quat ToGlm(const Quaternion& q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quaternion FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 ToGlm(const Vector3& v) { return {v.x, v.y, v.z}; }

float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which lies outside [0,
    // 360).
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    glm::quat qx = glm::angleAxis(xDeg * Mathf::Deg2Rad, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(yDeg * Mathf::Deg2Rad, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(zDeg * Mathf::Deg2Rad, glm::vec3(0, 0, 1));
    // A product applies its right-hand factor first, so this turns about z, then x, then y.
    // eulerAngles undoes exactly this order.
    return FromGlm(qy * qx * qz);
}

Quaternion Quaternion::AngleAxis(float deg, const Vector3& axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0) return identity();
    return FromGlm(glm::angleAxis(deg * Mathf::Deg2Rad, ToGlm(n)));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0) return identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    // Here c and 1 + d below would both be close to zero, leaving no usable axis to normalise.
    if (d <= -1.0f + 1e-6f) {
        // Half turn: any axis perpendicular to `from` will do; pick a stable one.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // The direction lies along x, so the first cross product vanishes; up() is then well away
        // from it.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        axis = axis.normalized();
        return {axis.x, axis.y, axis.z, 0};
    }
    Vector3 c = Vector3::Cross(a, b);
    // c has length sin(angle) and w is 1 + cos(angle), so normalising yields the half-angle form
    // without trigonometry. At 90 degrees both are 1 and become 0.707.
    Quaternion q{c.x, c.y, c.z, 1.0f + d};
    return q.normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-10f) {
        // Forward parallel to up: any right axis works.
        return FromToRotation(Vector3::forward(), f);
    }
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    glm::mat3 m;
    // The columns are where +x, +y and +z end up, so r, u and f must be perpendicular unit
    // vectors.
    m[0] = ToGlm(r);
    m[1] = ToGlm(u);
    m[2] = ToGlm(f);
    return FromGlm(glm::normalize(glm::quat_cast(m)));
}

Quaternion Quaternion::Inverse(const Quaternion& q) { return FromGlm(glm::inverse(ToGlm(q))); }

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return FromGlm(glm::slerp(ToGlm(a), ToGlm(b), Mathf::Clamp01(t)));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same turn, hence fabs; min keeps rounding from pushing acos out of its
    // domain.
    float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    // Angles below about 0.16 degrees count as 0, and RotateTowards then returns its target
    // exactly.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDeg) {
    float angle = Angle(from, to);
    if (angle == 0) return to;
    // Rotations 90 degrees apart with maxDeg 30 give a fraction of 1/3.
    return Slerp(from, to, std::min(1.0f, maxDeg / angle));
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::operator*(const Quaternion& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }

Vector3 Quaternion::operator*(const Vector3& v) const {
    glm::vec3 r = ToGlm(*this) * ToGlm(v);
    return {r.x, r.y, r.z};
}

Vector3 Quaternion::eulerAngles() const {
    // R = Ry * Rx * Rz; read the angles off the matrix.
    glm::mat3 m = glm::mat3_cast(ToGlm(normalized()));
    // glm indexes by column first; this lets the formulas below use row and column.
    auto at = [&](int row, int col) { return m[col][row]; };
    // Row 1, column 2 of the matrix is -sin(x); the clamp keeps rounding from making asin return
    // NaN.
    float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ex = std::asin(sx);
        ey = std::atan2(at(0, 2), at(2, 2));
        ez = std::atan2(at(1, 0), at(1, 1));
    } else {
        // With x at 90 or -90 degrees the y and z turns share an axis and only their combination
        // is known, so z is set to 0 and y carries it all.
        ex = sx > 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
        ey = std::atan2(-at(2, 0), at(0, 0));
        ez = 0;
    }
    return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

}  // namespace platform
