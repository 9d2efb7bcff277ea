#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/tween/TweenCore.h"

namespace platform {

/// The tween engine's frame hook, in the World's Tweens slot: owns every
/// top-level tween and advances them after the animators.
class TweenSystem : public EngineSystem {
public:
    /// The one in the World's Tweens slot (a broken invariant when there is none).
    static TweenSystem& Get();
    TweenSystem() = default;

    void Add(const std::shared_ptr<TweenCore>& core);
    /// Moves `child` under the sequence `parent`; false (logged) when it cannot go there.
    bool Adopt(TweenCore& parent, const std::shared_ptr<TweenCore>& child);
    void Kill(TweenCore& core, bool complete);
    /// Kills every top-level tween for which `match` holds; returns how many.
    int KillWhere(const std::function<bool(const TweenCore&)>& match, bool complete);
    bool AnyWhere(const std::function<bool(const TweenCore&)>& match) const;
    std::size_t ActiveCount() const;

    Ease defaultEase = Ease::OutQuad;

    void OnUpdate() override;
    void OnReset() override;

    /// Puts `core` at `position` seconds (delay included), applying values and,
    /// with `callbacks`, calling them. Returns false once the tween must stop.
    static bool GoTo(TweenCore& core, double position, bool callbacks);
    static double TotalLength(const TweenCore& core);
    static bool TreeAlive(const TweenCore& core);

private:
    static bool Halted(const TweenCore& core);
    static void SequencePass(TweenCore& seq, double timelinePos, bool backwards, bool callbacks);
    static void SequenceApply(TweenCore& seq, double timelinePos, int loop, bool backwards, bool callbacks);
    static void ResetChildren(TweenCore& seq, bool applyStart);
    static void MarkKilled(TweenCore& core);
    void Finish(TweenCore& core);
    void Compact();

    std::vector<std::shared_ptr<TweenCore>> active_;
    std::vector<std::shared_ptr<TweenCore>> pending_;
    bool updating_ = false;
};

}  // namespace platform
