#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Easing.h"

namespace platform {

class Component;
class GameObject;
struct TweenCore;

/// How a looping tween starts each new loop: from its start again, or back and forth.
enum class LoopType { Restart, Yoyo };

/// A handle to a running tween. Tweens are owned by the tween engine, which
/// advances them once per frame after every component's Update (game time,
/// or real time with SetIgnoreTimeScale). A handle reads as inactive once the
/// tween has ended or was killed; every call on an inactive handle does nothing.
///
/// Lifetime: a tween with a target (SetTarget; the Transform shortcuts set it)
/// dies silently, with no further callbacks, as soon as the target is destroyed,
/// so a scene reload never calls into a destroyed object. Tweens keep running
/// while their target is inactive. A tween without a target lives until it ends.
///
/// Each update applies the value, then calls OnUpdate; a finished loop calls
/// OnStepComplete; the last one OnComplete; every end (complete or killed) OnKill.
/// Callbacks may start, kill or complete tweens and destroy objects: tweens
/// started inside a callback begin on the next update.
///
/// The start value is read when the tween starts playing (after its delay).
/// Main thread only.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core);

    /// A tween of any value through a getter and a setter. `T` is one of float,
    /// int (rounded to the nearest whole value), Vector2, Vector3, Color.
    template <typename T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
    /// As To, tied to `target` (a GameObject or Component).
    template <typename T, typename Target>
    static Tween To(Target* target, std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
    /// The building block: `begin` runs when the tween starts playing (read start
    /// values there), `apply` gets the eased progress (may leave 0..1 for Back eases).
    static Tween Custom(float duration, std::function<void()> begin, std::function<void(float)> apply);

    Tween& SetEase(Ease ease);
    /// Seconds before the tween starts playing (once, not per loop).
    Tween& SetDelay(float seconds);
    /// `loops` plays in all (1: once; -1: forever).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// True: advances by real (unscaled) time, so it runs while the game is paused.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    /// Ties the tween's life to an engine object (see the class comment).
    Tween& SetTarget(const GameObject* target);
    Tween& SetTarget(const Component* target);
    Tween& OnStart(std::function<void()> f);
    Tween& OnUpdate(std::function<void()> f);
    Tween& OnStepComplete(std::function<void()> f);
    Tween& OnComplete(std::function<void()> f);
    Tween& OnKill(std::function<void()> f);
    Tween& Pause();
    Tween& Play();

    /// Ends the tween; with `complete` it first jumps to its end value and calls
    /// OnComplete. OnKill runs either way. Inside a sequence, kills the sequence.
    void Kill(bool complete = false);
    /// Same as Kill(true).
    void Complete() { Kill(true); }

    /// Alive: not yet ended or killed (a paused tween is active).
    bool IsActive() const;
    bool IsPlaying() const;
    /// Seconds of one loop.
    float Duration() const;
    /// Seconds played, delay excluded, loops included.
    float Elapsed() const;
    int CompletedLoops() const;

    /// For the tween engine itself (sequences); null once the tween is gone.
    std::shared_ptr<TweenCore> core() const { return core_.lock(); }

private:
    std::weak_ptr<TweenCore> core_;
};

namespace detail {
template <typename T> T TweenLerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
template <> inline int TweenLerp<int>(const int& a, const int& b, float t) {
    float v = static_cast<float>(a) + static_cast<float>(b - a) * t;
    return static_cast<int>(v < 0 ? v - 0.5f : v + 0.5f);
}
template <> inline Color TweenLerp<Color>(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
template <typename T> inline constexpr bool kTweenable =
    std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
    std::is_same_v<T, Color>;
}  // namespace detail

template <typename T>
Tween Tween::To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
                T end, float duration) {
    static_assert(detail::kTweenable<T>, "tweenable types: float, int, Vector2, Vector3, Color");
    auto start = std::make_shared<T>();
    auto begin = [getter, start] {
        if (getter) *start = getter();
    };
    auto apply = [setter, start, end](float t) {
        if (setter) setter(detail::TweenLerp<T>(*start, end, t));
    };
    return Custom(duration, std::move(begin), std::move(apply));
}

template <typename T, typename Target>
Tween Tween::To(Target* target, std::type_identity_t<std::function<T()>> getter,
                std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    Tween t = To<T>(std::move(getter), std::move(setter), end, duration);
    t.SetTarget(target);
    return t;
}

}  // namespace platform
