#pragma once
#include <vector>

#include "platform/tween/Tween.h"

namespace game {

/// The tweens a gimmick started on other objects. The tween engine ends a
/// tween with the object it moves; KillAll, called from the gimmick's
/// OnDestroy, ends them with the gimmick too, so no completion ever reaches a
/// destroyed gimmick.
class GimmickTweens {
public:
    /// Keeps `tween` for KillAll and hands it back for further settings.
    platform::Tween Add(platform::Tween tween);
    /// Kills every kept tween that still runs, without completing it.
    void KillAll();
    /// Kept tweens still running.
    std::size_t running() const;

private:
    std::vector<platform::Tween> tweens_;
};

}  // namespace game
