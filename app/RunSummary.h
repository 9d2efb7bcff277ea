#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace game {

/// The one line of JSON that ends a run's output. Each feature adds its part
/// under its own key; parts keep the order they were first set in. Main thread.
class RunSummary {
public:
    /// Sets (or replaces) the part `key`.
    static void Set(const std::string& key, nlohmann::json value);
    /// The parts as one line of JSON (invalid UTF-8 in texts is replaced, never fatal).
    static std::string Line();
    static void Clear();
};

}  // namespace game
