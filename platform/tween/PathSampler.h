#pragma once
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/tween/Tweens.h"

namespace platform {

/// A path turned into a polyline measured by length, so a tween can move along
/// it at even speed. The first point is the start; the rest follow `type`.
class PathSampler {
public:
    PathSampler(const Vector3& start, const std::vector<Vector3>& points, PathType type, int resolution);
    /// The point at fraction `t` (clamped to 0..1) of the path's length.
    Vector3 At(float t) const;
    float length() const { return total_; }
    const std::vector<Vector3>& samples() const { return samples_; }

private:
    std::vector<Vector3> samples_;
    std::vector<float> lengths_;  // length from the start to each sample
    float total_ = 0;
};

}  // namespace platform
