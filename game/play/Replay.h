#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

/// A recorded input run of one level: presses and releases of the on-screen
/// buttons by frame, counted from the level's first frame.
///
///   {"level": 1, "events": [{"frame": 10, "button": "RightButton", "action": "down"}, ...]}
struct Replay {
    struct Event {
        std::int64_t frame = 0;
        /// Name of the button's object in the game scene.
        std::string button;
        bool down = true;
    };
    /// 1-based level number the replay was made for.
    int level = 1;
    /// In frame order (events of one frame keep their file order).
    std::vector<Event> events;

    /// Null with the reason in *error for anything but the form above
    /// (level >= 1, frames >= 0, action "down" or "up").
    static std::optional<Replay> FromJson(const nlohmann::json& doc, std::string* error = nullptr);
    static std::optional<Replay> Load(const std::string& path, std::string* error = nullptr);
};

}  // namespace game
