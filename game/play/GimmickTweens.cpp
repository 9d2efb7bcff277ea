/*
 * Keeps a list of started tweens so that their owner can end them together.
 */
#include "game/play/GimmickTweens.h"

#include <algorithm>

namespace game {

platform::Tween GimmickTweens::Add(platform::Tween tween) {
    // Ended tweens are dropped on each Add, so a gimmick that keeps triggering does not grow the
    // list without end.
    std::erase_if(tweens_, [](const platform::Tween& t) { return !t.IsActive(); });
    tweens_.push_back(tween);
    return tween;
}

void GimmickTweens::KillAll() {
    // The list is emptied before any Kill, so code run by a kill cannot change the vector being
    // walked.
    auto tweens = std::move(tweens_);
    tweens_.clear();
    for (auto& t : tweens) t.Kill();
}

std::size_t GimmickTweens::running() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const platform::Tween& t) { return t.IsActive(); }));
}

}  // namespace game
