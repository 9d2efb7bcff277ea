#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

namespace platform {
class Transform;
}

namespace game {

/// Moves an object along a chain of cubic Bezier segments: the control points
/// (anchor, handle, handle, anchor, handle, handle, anchor, ...) are sampled
/// once into about 50 points, and a linear path tween carries the object
/// through them.
class EXDOBezier {
public:
    EXDOBezier() = delete;

    /// Samples of a Bezier chain; one per DOBezier call.
    class BezierPath {
    public:
        /// The samples, in path order.
        std::vector<platform::Vector3> pathPoints;
        /// Control points divided by 3, set by each CreateCurve.
        std::int32_t segmentCount = 0;
        /// Samples for the whole path, shared evenly among the segments.
        std::int32_t pointCount = 50;

        /// Appends the samples of the chain: the start once, then n samples per
        /// segment, n = pointCount / segmentCount but at least 1, so every segment
        /// ends on its anchor. Fewer than 4 points add nothing; points after the
        /// last whole segment are ignored.
        void CreateCurve(std::span<const platform::Vector3> controlPoints);
        void DeletePath();
        /// The cubic Bezier point at `t`, in single precision, Bernstein form.
        static platform::Vector3 BezierPathCalculation(const platform::Vector3& p0, const platform::Vector3& p1,
                                                        const platform::Vector3& p2, const platform::Vector3& p3,
                                                        float t);
    };

    /// Starts a linear path tween (resolution 10, the engine's other defaults)
    /// of `target`'s world position through the samples of `path`, lasting
    /// `timer` seconds, and returns it. Too few points give a path without
    /// points: the object stays put until the tween ends.
    static platform::Tween DOBezier(platform::Transform* target, std::span<const platform::Vector3> path, float timer);
};

}  // namespace game
