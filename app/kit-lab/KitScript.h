#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Vector2.h"

namespace kitlab {

/// One timed step of a kit-lab script. In the file, an object with "at" (game
/// seconds, >= 0) and exactly one action:
///
///   {"at": 1.5, "call": "OpenPrivacy", "args": []}   a facade operation; "args" in order
///   {"at": 2,   "tap": [x, y]}                        press and release the pointer there
///                                                     (screen pixels from the bottom-left)
///   {"at": 3,   "focus": false}                       lose (false) or regain the app's focus
///   {"at": 60,  "quit": true}                         end the run
struct KitStep {
    enum class Kind { Call, Tap, Focus, Quit };
    /// Position in the script's list (what callbacks and results name).
    int index = 0;
    double at = 0;
    Kind kind = Kind::Call;
    std::string call;
    /// As written: objects keep their members' order.
    nlohmann::ordered_json args = nlohmann::ordered_json::array();
    platform::Vector2 tap;
    bool focus = true;
};

/// A script: its steps in the order they run (by "at", ties in list order).
struct KitScript {
    std::vector<KitStep> steps;

    /// Largest script file read.
    static constexpr std::uint64_t kMaxBytes = 4u << 20;

    /// Reads and checks a script file: at most kMaxBytes, nested at most
    /// kMaxJsonDepth, every step's shape, and each call against the operation
    /// table (name, argument count and types). nullopt, with the first problem
    /// (naming the step) in *error, otherwise.
    static std::optional<KitScript> Load(const std::string& path, std::string* error);
    /// The same for a script's text (no size limit here: Load's).
    static std::optional<KitScript> ParseText(std::string_view text, std::string* error);
    static std::optional<KitScript> Parse(const nlohmann::ordered_json& script, std::string* error);
};

}  // namespace kitlab
