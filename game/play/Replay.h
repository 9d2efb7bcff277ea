#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

/// A recorded input run of one level: presses and releases of the on-screen
/// buttons, and of the keys a desktop player has (the arrows and space, which
/// steer a wall walker), by frame, counted from the level's first frame.
///
///   {"level": 1, "events": [{"frame": 10, "button": "RightButton", "action": "down"},
///                           {"frame": 12, "key": "space", "action": "down"}, ...]}
struct Replay {
    struct Event {
        std::int64_t frame = 0;
        /// Name of the button's object in the game scene; empty for a key.
        std::string button;
        bool down = true;
        /// Name of the key (as the engine's input names it); empty for a button.
        std::string key;
    };
    /// 1-based level number the replay was made for.
    int level = 1;
    /// In frame order (events of one frame keep their file order).
    std::vector<Event> events;

    /// Null with the reason in *error for anything but the form above
    /// (level >= 1, frames >= 0, a button or a key of kKeys, action "down" or "up").
    /// The keys a replay may press: those a desktop player steers with.
    static constexpr const char* kKeys[] = {"left", "right", "up", "down", "a", "d", "w", "s", "space"};

    static std::optional<Replay> FromJson(const nlohmann::json& doc, std::string* error = nullptr);
    static std::optional<Replay> Load(const std::string& path, std::string* error = nullptr);
};

}  // namespace game
