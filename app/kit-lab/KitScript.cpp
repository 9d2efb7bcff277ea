/*
 * Turns a script file into a checked list of steps sorted by time. Load reads the file and hands
 * its text to ParseText, which parses it under bounds and hands the JSON to Parse, where each step
 * is checked and built. The first problem ends the work, and each level puts its own context
 * before the message on the way back up.
 */
#include "app/kit-lab/KitScript.h"

#include <algorithm>
#include <cmath>

#include "app/kit-lab/KitOperations.h"
#include "platform/core/BoundedJson.h"
#include "platform/storage/AtomicFile.h"

namespace kitlab {

std::optional<KitScript> KitScript::Load(const std::string& path, std::string* error) {
    std::string why;
    auto text = platform::AtomicFile::ReadFile(path, &why, nullptr, kMaxBytes);
    if (!text) {
        if (error) *error = "the script: " + why;
        return std::nullopt;
    }
    auto script = ParseText(*text, &why);
    // The inner message already names the step, so a full one reads like "the script a.json: step
    // 2: expected an object".
    if (!script && error) *error = "the script " + path + ": " + why;
    return script;
}

std::optional<KitScript> KitScript::ParseText(std::string_view text, std::string* error) {
    // Bounded before the steps are copied, which walks them recursively.
    std::string why;
    auto json = platform::ParseBoundedOrderedJson(text, &why);
    if (!json) {
        if (error) *error = "it is " + why;
        return std::nullopt;
    }
    return Parse(*json, error);
}

std::optional<KitScript> KitScript::Parse(const nlohmann::ordered_json& json, std::string* error) {
    // A negative index marks a problem with the script as a whole, which gets no step prefix.
    auto fail = [&](int index, const std::string& why) -> std::optional<KitScript> {
        if (error) *error = index < 0 ? why : "step " + std::to_string(index) + ": " + why;
        return std::nullopt;
    };
    if (!json.is_array()) return fail(-1, "expected a list of steps");
    KitScript script;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const nlohmann::ordered_json& s = json[i];
        const int index = static_cast<int>(i);
        if (!s.is_object()) return fail(index, "expected an object");
        KitStep step;
        step.index = index;
        // The presence test has to come first: indexing a const JSON object by a missing key is
        // undefined.
        if (!s.contains("at") || !s["at"].is_number() || !std::isfinite(s["at"].get<double>()) ||
            s["at"].get<double>() < 0) {
            return fail(index, "\"at\" must be a number of game seconds, at least 0");
        }
        step.at = s["at"].get<double>();
        // Counts the action members seen, as they may come in any order and beside one another.
        int actions = 0;
        for (const auto& [key, value] : s.items()) {
            if (key == "at") continue;
            if (key == "call") {
                ++actions;
                if (!value.is_string()) return fail(index, "\"call\" must name a facade operation");
                step.kind = KitStep::Kind::Call;
                step.call = value.get<std::string>();
            } else if (key == "args") {
                if (!value.is_array()) return fail(index, "\"args\" must be a list");
                step.args = value;
            } else if (key == "tap") {
                ++actions;
                if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
                    return fail(index, "\"tap\" must be [x, y] in screen pixels");
                }
                step.kind = KitStep::Kind::Tap;
                step.tap = {value[0].get<float>(), value[1].get<float>()};
            } else if (key == "focus") {
                ++actions;
                if (!value.is_boolean()) return fail(index, "\"focus\" must be true or false");
                step.kind = KitStep::Kind::Focus;
                step.focus = value.get<bool>();
            } else if (key == "quit") {
                ++actions;
                if (value != true) return fail(index, "\"quit\" must be true");
                step.kind = KitStep::Kind::Quit;
            } else {
                // Refusing unknown members makes a misspelt one an error instead of a silently
                // ignored setting.
                return fail(index, "unknown member \"" + key + "\"");
            }
        }
        // A step with only "at" counts 0 and one with both "tap" and "quit" counts 2; both are
        // refused.
        if (actions != 1) return fail(index, "needs exactly one of \"call\", \"tap\", \"focus\", \"quit\"");
        // Tested after the loop because "args" may be written before "call", when the kind is not
        // yet known.
        if (s.contains("args") && step.kind != KitStep::Kind::Call) return fail(index, "\"args\" belongs to a call");
        if (step.kind == KitStep::Kind::Call) {
            std::string why;
            // A call without "args" is checked with the step's default empty list, so it suits
            // only an operation that takes no arguments.
            if (!KitOperations::Check(step.call, step.args, &why)) return fail(index, why);
        }
        script.steps.push_back(std::move(step));
    }
    // The sort has to be stable to keep ties in list order. Steps at 2, 1 and 2 run as indices 1,
    // 0, 2: each keeps the index of its place in the file, so messages still point there.
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const KitStep& a, const KitStep& b) { return a.at < b.at; });
    return script;
}

}  // namespace kitlab
