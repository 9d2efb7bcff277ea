#pragma once

namespace platform {

/// A fill fraction that reads and writes like a float but always holds 0..1:
/// values outside are clamped on assignment, NaN reads as 0.
class FillAmount {
public:
    constexpr FillAmount(float v = 1.0f) : value_(Clamp(v)) {}
    constexpr FillAmount& operator=(float v) {
        value_ = Clamp(v);
        return *this;
    }
    constexpr operator float() const { return value_; }

    static constexpr float Clamp(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

private:
    float value_;
};

}  // namespace platform
