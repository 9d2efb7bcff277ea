/*
 * Builds tweens that write a Transform's position, rotation or scale, and passes kill and query
 * requests on to TweenSystem. The public shortcuts are thin wrappers: plain values go through Of,
 * single coordinates through Axis and from there to Of, rotations through Turn and paths through
 * Along. Of, Turn and Along reject a null transform with an empty Tween and tie the rest to the
 * transform. Refers later compares that tie with the object or component given to Kill and
 * IsTweening.
 */
#include "platform/tween/Tweens.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/PathSampler.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenSystem.h"

namespace platform {

namespace {

bool Check(const Transform* t, const char* what) {
    if (t) return true;
    Log::Errorf("Tween: {} was asked for a null transform", what);
    return false;
}

/// A tween of a Transform value: `get` and `set` read and write it on `t`.
template <typename V, typename Get, typename Set>
Tween Of(Transform* t, const char* what, V end, float duration, Get get, Set set) {
    if (!Check(t, what)) return {};
    // The target check runs before every call, so the raw pointer is never used after `t` is gone.
    return Tween::To<V>(t, [t, get] { return get(*t); }, [t, set](V v) { set(*t, v); }, end, duration);
}

Tween Axis(Transform* t, const char* what, int axis, bool local, float end, float duration) {
    // Indexes the coordinates from x onwards, so axis must be 0, 1 or 2 and x, y and z must lie
    // next to each other; axis 1 reads y.
    auto get = [axis, local](Transform& tr) {
        Vector3 p = local ? tr.localPosition() : tr.position();
        return (&p.x)[axis];
    };
    auto set = [axis, local](Transform& tr, float v) {
        // The position is read again at each write and only one coordinate replaced, so a MoveX
        // and a MoveY can run on the same transform without undoing each other.
        Vector3 p = local ? tr.localPosition() : tr.position();
        (&p.x)[axis] = v;
        if (local) tr.set_localPosition(p);
        else tr.set_position(p);
    };
    return Of<float>(t, what, end, duration, get, set);
}

Tween Turn(Transform* t, const char* what, bool local, const Vector3& endEuler, float duration) {
    if (!Check(t, what)) return {};
    // Shared by both callbacks: the first stores the start rotation, the second reads it at every
    // step. Separate copies would leave the second one without the stored start.
    auto from = std::make_shared<Quaternion>();
    // Converted once, so the end is a rotation and not a count of turns: 370 degrees ends where 10
    // does, with no extra full turn.
    Quaternion to = Quaternion::Euler(endEuler);
    Tween tw = Tween::Custom(
        duration, [t, from, local] { *from = local ? t->localRotation() : t->rotation(); },
        [t, from, to, local](float k) {
            Quaternion q = Quaternion::Slerp(*from, to, k);
            if (local) t->set_localRotation(q);
            else t->set_rotation(q);
        });
    // Custom is given only a duration and callbacks, so the tie to the transform is made here;
    // without it Refers would not match this tween by component or object.
    tw.SetTarget(t);
    return tw;
}

Tween Along(Transform* t, const char* what, bool local, std::vector<Vector3> points, float duration, PathType type,
            int resolution) {
    if (!Check(t, what)) return {};
    // The outer pointer is shared by both callbacks; the inner one stays null until begin builds
    // the sampler, because the path starts from the position held at that moment.
    auto path = std::make_shared<std::unique_ptr<PathSampler>>();
    // Must be read before the next statement moves the points away.
    bool empty = points.empty();
    auto begin = [t, path, local, type, resolution, pts = std::move(points)] {
        *path = std::make_unique<PathSampler>(local ? t->localPosition() : t->position(), pts, type, resolution);
    };
    // An empty path leaves the object alone rather than pinning it in place.
    auto apply = [t, path, local, empty](float k) {
        // The second test covers a call that comes before begin has built the sampler.
        if (empty || !*path) return;
        Vector3 p = (*path)->At(k);
        if (local) t->set_localPosition(p);
        else t->set_position(p);
    };
    Tween tw = Tween::Custom(duration, std::move(begin), std::move(apply));
    tw.SetTarget(t);
    return tw;
}

// Looks at the tween's own target and then, recursively, at the tweens nested in its items. A
// sequence therefore matches as soon as one nested tween does: if it moves A and then B, killing
// by A ends the whole sequence, B's part included.
bool Refers(const TweenCore& c, const void* key, const GameObject* owner) {
    // Callers pass either key or owner and leave the other null. A null argument must match
    // nothing, or a search by component would also catch targets that have no owner.
    if (c.target.key && ((key && c.target.key == key) || (owner && c.target.owner == owner))) return true;
    for (auto& item : c.items)
        if (item.tween && Refers(*item.tween, key, owner)) return true;
    return false;
}

}  // namespace

Tween Tweens::Move(Transform* t, const Vector3& end, float duration) {
    return Of<Vector3>(t, "Move", end, duration, [](Transform& tr) { return tr.position(); },
                       [](Transform& tr, Vector3 v) { tr.set_position(v); });
}
Tween Tweens::MoveX(Transform* t, float end, float duration) { return Axis(t, "MoveX", 0, false, end, duration); }
Tween Tweens::MoveY(Transform* t, float end, float duration) { return Axis(t, "MoveY", 1, false, end, duration); }
Tween Tweens::MoveZ(Transform* t, float end, float duration) { return Axis(t, "MoveZ", 2, false, end, duration); }
Tween Tweens::LocalMove(Transform* t, const Vector3& end, float duration) {
    return Of<Vector3>(t, "LocalMove", end, duration, [](Transform& tr) { return tr.localPosition(); },
                       [](Transform& tr, Vector3 v) { tr.set_localPosition(v); });
}
Tween Tweens::LocalMoveX(Transform* t, float end, float duration) {
    return Axis(t, "LocalMoveX", 0, true, end, duration);
}
Tween Tweens::LocalMoveY(Transform* t, float end, float duration) {
    return Axis(t, "LocalMoveY", 1, true, end, duration);
}
Tween Tweens::LocalMoveZ(Transform* t, float end, float duration) {
    return Axis(t, "LocalMoveZ", 2, true, end, duration);
}
Tween Tweens::Scale(Transform* t, const Vector3& end, float duration) {
    return Of<Vector3>(t, "Scale", end, duration, [](Transform& tr) { return tr.localScale(); },
                       [](Transform& tr, Vector3 v) { tr.set_localScale(v); });
}
Tween Tweens::Scale(Transform* t, float uniformEnd, float duration) {
    return Scale(t, Vector3(uniformEnd, uniformEnd, uniformEnd), duration);
}
Tween Tweens::Rotate(Transform* t, const Vector3& endEuler, float duration) {
    return Turn(t, "Rotate", false, endEuler, duration);
}
Tween Tweens::LocalRotate(Transform* t, const Vector3& endEuler, float duration) {
    return Turn(t, "LocalRotate", true, endEuler, duration);
}
Tween Tweens::Path(Transform* t, std::vector<Vector3> points, float duration, PathType type, int resolution) {
    return Along(t, "Path", false, std::move(points), duration, type, resolution);
}
Tween Tweens::LocalPath(Transform* t, std::vector<Vector3> points, float duration, PathType type, int resolution) {
    return Along(t, "LocalPath", true, std::move(points), duration, type, resolution);
}

int Tweens::Kill(const GameObject* target, bool complete) {
    if (!target) return 0;
    return TweenSystem::Get().KillWhere([target](const TweenCore& c) { return Refers(c, nullptr, target); }, complete);
}
int Tweens::Kill(const Component* target, bool complete) {
    if (!target) return 0;
    // Matches by component alone, so tweens tied to other components of the same object go on,
    // unless they share a sequence with this one.
    return TweenSystem::Get().KillWhere([target](const TweenCore& c) { return Refers(c, target, nullptr); }, complete);
}
int Tweens::KillAll(bool complete) {
    // Only top-level tweens are tested and counted, so a sequence of five tweens adds one to the
    // result.
    return TweenSystem::Get().KillWhere([](const TweenCore&) { return true; }, complete);
}
bool Tweens::IsTweening(const GameObject* target) {
    return target && TweenSystem::Get().AnyWhere([target](const TweenCore& c) { return Refers(c, nullptr, target); });
}
bool Tweens::IsTweening(const Component* target) {
    return target && TweenSystem::Get().AnyWhere([target](const TweenCore& c) { return Refers(c, target, nullptr); });
}
std::size_t Tweens::ActiveCount() { return TweenSystem::Get().ActiveCount(); }
Ease Tweens::DefaultEase() { return TweenSystem::Get().defaultEase; }
void Tweens::SetDefaultEase(Ease ease) { TweenSystem::Get().defaultEase = ease; }

}  // namespace platform
