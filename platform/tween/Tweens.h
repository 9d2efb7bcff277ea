#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace platform {

class Component;
class GameObject;
class Transform;

/// How a path tween joins its points.
enum class PathType {
    Linear,      ///< straight lines between the points
    CatmullRom,  ///< a smooth curve through every point
    CubicBezier  ///< after the start, points in threes: first handle, second handle, end anchor
};

/// Shortcut tweens of a Transform, tied to it, plus engine-wide commands.
/// A null transform logs an error and gives an inactive handle.
class Tweens {
public:
    static Tween Move(Transform* t, const Vector3& end, float duration);
    static Tween MoveX(Transform* t, float end, float duration);
    static Tween MoveY(Transform* t, float end, float duration);
    static Tween MoveZ(Transform* t, float end, float duration);
    static Tween LocalMove(Transform* t, const Vector3& end, float duration);
    static Tween LocalMoveX(Transform* t, float end, float duration);
    static Tween LocalMoveY(Transform* t, float end, float duration);
    static Tween LocalMoveZ(Transform* t, float end, float duration);
    /// Local scale.
    static Tween Scale(Transform* t, const Vector3& end, float duration);
    static Tween Scale(Transform* t, float uniformEnd, float duration);
    /// World rotation to Euler angles (degrees), along the shortest turn.
    static Tween Rotate(Transform* t, const Vector3& endEuler, float duration);
    static Tween LocalRotate(Transform* t, const Vector3& endEuler, float duration);

    /// Moves the world position from where it is when the tween starts through
    /// `points` in order, at even speed along the path's length. `resolution` is
    /// the samples per segment used to measure curved types. No points: the
    /// object stays put for `duration`, then the tween completes.
    static Tween Path(Transform* t, std::vector<Vector3> points, float duration, PathType type = PathType::Linear,
                      int resolution = 10);
    static Tween LocalPath(Transform* t, std::vector<Vector3> points, float duration,
                           PathType type = PathType::Linear, int resolution = 10);

    /// Kills the tweens of `target`; for a GameObject also those of its components.
    /// Returns how many were killed.
    static int Kill(const GameObject* target, bool complete = false);
    static int Kill(const Component* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const GameObject* target);
    static bool IsTweening(const Component* target);
    /// Active top-level tweens and sequences (tests, debug panel).
    static std::size_t ActiveCount();

    /// The ease of new tweens (OutQuad unless changed); sequences use Linear.
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);
};

}  // namespace platform
