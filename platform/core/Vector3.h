/*
 * A plain value type of three floats with component-wise arithmetic, products, lengths, angles and
 * interpolation. Functions that divide by a length deal with tiny lengths first, so a zero vector
 * gives a defined result instead of NaN. Quaternion.cpp builds on this: it checks for the zero
 * that normalized() returns.
 */
#pragma once
#include <cmath>
#include <algorithm>

namespace platform {

/// 3D vector of floats in the engine's axes: +y up, +z forward, +x right.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Unchecked: s must not be 0.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Compares exactly, so results of rounded arithmetic that differ in the last bit are unequal.
    constexpr bool operator==(const Vector3&) const = default;

    // Avoids the square root, which is enough for comparing lengths or testing for zero.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Unit vector along this one; zero for a (near) zero vector.
    Vector3 normalized() const {
        float m = magnitude();
        // Lengths up to 1e-5 count as zero. The result is then exactly zero, so callers can test
        // it with == 0.
        return m > 1e-5f ? *this / m : zero();
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: Cross(up(), forward()) is right(), and swapping the two gives left().
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        // Keeps the result between a and b; LerpUnclamped runs past them.
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    /// Unsigned angle in degrees between two directions; 0 when either is zero.
    static float Angle(const Vector3& a, const Vector3& b) {
        // The product of both lengths from a single square root, so neither input needs to be a
        // unit vector.
        float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (d < 1e-15f) return 0;
        // Rounding can carry the cosine of parallel vectors just past 1, where acos returns NaN.
        float c = std::clamp(Dot(a, b) / d, -1.0f, 1.0f);
        // Radians to degrees, 180 / pi.
        return std::acos(c) * 57.29577951308232f;
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Landing exactly on the target avoids overshoot. The m == 0 test still matters for a
        // negative maxDelta, which moves away from the target and would otherwise divide by zero
        // here.
        if (m <= maxDelta || m == 0) return target;
        // From (0, 0, 0) to (10, 0, 0) with maxDelta 3 gives (3, 0, 0).
        return current + d / m * maxDelta;
    }
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

}  // namespace platform
