#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Vector2.h"

namespace kitlab {

/// Every callback the kit called during a run, in order:
/// {"step": <script step index, or the facade callback's name>, "args": [...], "t": game seconds}.
/// Main thread (the kit calls back there).
/// Each is also shown among the window's answers under `label` (the held
/// callback's name when empty).
class KitCallbacks {
public:
    void Add(nlohmann::json step, nlohmann::json args, const std::string& label = {});
    const nlohmann::json& entries() const { return entries_; }
    void Clear() { entries_ = nlohmann::json::array(); }

    /// A callback that records itself under `step` with its arguments.
    template <typename... A>
    std::function<void(A...)> Recorder(nlohmann::json step, std::string label = {}) {
        return [this, step, label](A... args) { Add(step, nlohmann::json::array({ToJson(args)...}), label); };
    }

    static nlohmann::json ToJson(bool v) { return v; }
    static nlohmann::json ToJson(const std::string& v) { return v; }
    static nlohmann::json ToJson(platform::Vector2 v) { return nlohmann::json::array({v.x, v.y}); }
    /// A message's data: its pairs in the message's order.
    static nlohmann::json ToJson(const nlohmann::ordered_map<std::string, std::string>& v) {
        nlohmann::json pairs = nlohmann::json::array();
        for (const auto& [k, x] : v) pairs.push_back({k, x});
        return pairs;
    }

private:
    nlohmann::json entries_ = nlohmann::json::array();
};

}  // namespace kitlab
