#pragma once
#include <string_view>

namespace game {

/// Fixed texts of the level gimmicks that the shared play texts do not carry.
/// The tags (character, trap, wall) and the jump button's name come from PlayTexts.
struct GimmickTexts {
    /// BrokenWall's bool parameter on its animator.
    static constexpr std::string_view kBreakParam = "Break";
    /// The engine's named axis that WallWalkerAndJumper walks by.
    static constexpr std::string_view kHorizontalAxis = "Horizontal";
    /// Written by Test after each turn; {} is the turned object's name.
    static constexpr std::string_view kFlipLog = "Test: turned '{}' so its up axis follows the trigger";
    /// Category of the debug option Level.
    static constexpr std::string_view kLevelCategory = "数值";
};

}  // namespace game
