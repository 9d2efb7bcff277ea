#pragma once
#include <functional>

#include "platform/tween/Tween.h"

namespace platform {

/// A tween made of tweens and callbacks on one timeline. Tweens added to a
/// sequence leave the engine's own list and play only as part of it; each starts
/// (reads its start value) when the timeline reaches it. A sequence dies when its
/// own target or the target of any tween in it is destroyed. Its ease applies to
/// the whole timeline (Linear unless set). Set a tween's own options (duration,
/// delay, loops) before adding it: its place is measured when it is added.
/// Build the sequence in the frame it is made: once it plays it takes no more parts.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    /// Adds `t` at the current end of the timeline.
    Sequence& Append(Tween t);
    /// Adds `t` at the start time of the last tween added.
    Sequence& Join(Tween t);
    /// Adds `t` at `time` seconds from the timeline's start.
    Sequence& Insert(float time, Tween t);
    /// Lengthens the timeline by `seconds`.
    Sequence& AppendInterval(float seconds);
    /// Calls `f` when the timeline reaches its current end.
    Sequence& AppendCallback(std::function<void()> f);
    Sequence& InsertCallback(float time, std::function<void()> f);

private:
    explicit Sequence(Tween t) : Tween(std::move(t)) {}
};

}  // namespace platform
