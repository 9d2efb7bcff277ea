/*
 * Turns a chain of control points into a list of samples and lets a linear path tween walk them.
 * DOBezier fills a local BezierPath and moves its samples into the tween, so nothing of the curve
 * is kept here afterwards.
 */
#include "game/play/EXDOBezier.h"

#include <algorithm>

#include "platform/tween/Tweens.h"

namespace game {

using platform::Vector3;

Vector3 EXDOBezier::BezierPath::BezierPathCalculation(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                                      const Vector3& p3, float t) {
    // The four weights add up to 1. At t = 0.5 they are 0.125, 0.375, 0.375 and 0.125; at 0 and 1
    // only p0 or p3 counts.
    float u = 1 - t;
    float tt = t * t;
    float uu = u * u;
    float uuu = uu * u;
    float ttt = tt * t;
    float a = uu * 3 * t;
    float b = tt * (u * 3);
    return ((p0 * uuu + p1 * a) + p2 * b) + p3 * ttt;
}

void EXDOBezier::BezierPath::CreateCurve(std::span<const Vector3> controlPoints) {
    const int count = static_cast<int>(controlPoints.size());
    segmentCount = count / 3;
    // Leaves before the division by segmentCount below, which is 0 for fewer than 3 points.
    if (count - 3 < 1) return;
    // Steps by 3 because a segment's end anchor is the next one's start; only the first segment
    // adds its t = 0 sample, so no anchor appears twice. 7 points make 2 segments of 25 samples,
    // 51 with the start.
    for (int k = 0; k < count - 3; k += 3) {
        const Vector3& p0 = controlPoints[static_cast<std::size_t>(k)];
        const Vector3& p1 = controlPoints[static_cast<std::size_t>(k + 1)];
        const Vector3& p2 = controlPoints[static_cast<std::size_t>(k + 2)];
        const Vector3& p3 = controlPoints[static_cast<std::size_t>(k + 3)];
        if (k == 0) pathPoints.push_back(BezierPathCalculation(p0, p1, p2, p3, 0));
        // With more segments than samples the share would be 0 and the path would
        // skip every segment; one sample keeps each segment's end anchor.
        int n = std::max(1, pointCount / segmentCount);
        float step = 1.0f / static_cast<float>(n);
        for (int i = 1; i <= n; ++i) pathPoints.push_back(BezierPathCalculation(p0, p1, p2, p3, step * static_cast<float>(i)));
    }
}

void EXDOBezier::BezierPath::DeletePath() { pathPoints.clear(); }

platform::Tween EXDOBezier::DOBezier(platform::Transform* target, std::span<const Vector3> path, float timer) {
    BezierPath bezier;
    std::vector<Vector3> controlPoints(path.begin(), path.end());
    bezier.DeletePath();
    bezier.CreateCurve(controlPoints);
    return platform::Tweens::Path(target, std::move(bezier.pathPoints), timer, platform::PathType::Linear, 10);
}

}  // namespace game
