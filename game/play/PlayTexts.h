#pragma once
#include <string_view>

namespace game {

/// The fixed texts of level play: tags, control ids, animator names, log lines.
/// Scene and map data use the same texts.
struct PlayTexts {
    // Tags known by role.
    static constexpr std::string_view kPlayerTag = "Player";
    static constexpr std::string_view kGoalTag = "Goal";
    static constexpr std::string_view kTrapTag = "Trap";
    static constexpr std::string_view kWallTag = "Wall";
    /// Tags that only choose a picture: a button's lamp, spikes that are only painted on.
    static constexpr std::string_view kLampTag = "Lamp";
    static constexpr std::string_view kFakeTrapTag = "FakeTrap";

    // The three control ids of ButtonListener.ID.
    static constexpr std::string_view kLeftId = "Left";
    static constexpr std::string_view kRightId = "Right";
    static constexpr std::string_view kJumpId = "Jump";
    // The keys a desktop player presses each button with (the engine's key names).
    static constexpr std::string_view kLeftKeys[] = {"left", "a"};
    static constexpr std::string_view kRightKeys[] = {"right", "d"};
    static constexpr std::string_view kJumpKeys[] = {"space", "w", "up"};

    // The character's animator: walk bool, jump trigger (also its state name),
    // the air state and the ground state the landing cut goes to.
    static constexpr std::string_view kWalkParam = "Walk";
    static constexpr std::string_view kJumpName = "Jump";
    static constexpr std::string_view kAirState = "Air";
    static constexpr std::string_view kGroundState = "Idle";

    // Log lines.
    static constexpr std::string_view kGroundHitLog = "Player: ground";
    static constexpr std::string_view kGroundMissLog = "Player: no ground";
    static constexpr std::string_view kNoLandingCutLog = "Player: on ground, no landing cut";
    static constexpr std::string_view kPressLog = "ButtonListener: down";
    static constexpr std::string_view kReleaseLog = "ButtonListener: up";
    static constexpr std::string_view kPlayTimeLog = "Level play time: ";
    static constexpr std::string_view kNoLevelLog = "ButtonListener: no level running, input ignored";

    /// Timer text, minutes then seconds.
    static constexpr std::string_view kTimerFormat = "{0:02}:{1:02}";
    /// The goal's line: the level number; after the last level, the level count.
    static constexpr std::string_view kLevelClearFormat = "Level {} clear!";
    static constexpr std::string_view kAllLevelsClearFormat = "All {} levels cleared!\nBack to level 1";
};

}  // namespace game
