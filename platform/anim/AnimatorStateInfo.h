#pragma once
#include <string>
#include <string_view>

namespace platform {

/// What an animator's layer plays now (a copy; it does not follow later changes).
struct AnimatorStateInfo {
    std::string name;  ///< empty when nothing plays
    /// Loops played: 0..1 over the first play; keeps growing past 1 (also for clips that do not loop).
    float normalizedTime = 0;
    /// Seconds of one play of the state's clip (1 for a state without a clip or with an empty one).
    float length = 0;
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

}  // namespace platform
