/*
 * Turns JSON into a checked Replay, testing that a field exists and has the right type before
 * reading it. The first fault ends the parse with a reason, and no partial replay is returned.
 * Events leave sorted by frame because ReplayPlayer walks them with a single forward index.
 */
#include "game/play/Replay.h"

#include <algorithm>
#include <iterator>

#include "platform/engine/SceneData.h"

namespace game {

namespace {
// Callers discard the returned false through the comma operator, which lets one return statement
// both store the reason and yield nullopt. A null error just drops the message.
bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}
}  // namespace

std::optional<Replay> Replay::FromJson(const nlohmann::json& doc, std::string* error) {
    Replay r;
    if (!doc.is_object()) return Fail(error, "a replay is a JSON object"), std::nullopt;
    // The order matters: indexing a const JSON object with an absent key is undefined, so contains
    // comes first. The upper bound keeps the later cast to int in range.
    if (!doc.contains("level") || !doc["level"].is_number_integer() || doc["level"].get<long long>() < 1 ||
        doc["level"].get<long long>() > 1000000)
        return Fail(error, "'level' must be a whole number from 1"), std::nullopt;
    r.level = static_cast<int>(doc["level"].get<long long>());
    if (!doc.contains("events") || !doc["events"].is_array())
        return Fail(error, "'events' must be a list"), std::nullopt;
    for (std::size_t i = 0; i < doc["events"].size(); ++i) {
        const auto& e = doc["events"][i];
        const std::string where = "event " + std::to_string(i) + ": ";
        if (!e.is_object()) return Fail(error, where + "not an object"), std::nullopt;
        if (!e.contains("frame") || !e["frame"].is_number_integer() || e["frame"].get<long long>() < 0)
            return Fail(error, where + "'frame' must be a whole number from 0"), std::nullopt;
        const bool isKey = e.contains("key");
        // Equal means both are present or both are absent, so an event naming a button and a key
        // is refused just like one naming neither.
        if (isKey == e.contains("button")) return Fail(error, where + "needs a 'button' or a 'key'"), std::nullopt;
        if (!isKey && (!e["button"].is_string() || e["button"].get<std::string>().empty()))
            return Fail(error, where + "'button' must name a button object"), std::nullopt;
        if (isKey && (!e["key"].is_string() || std::find(std::begin(kKeys), std::end(kKeys),
                                                           e["key"].get<std::string>()) == std::end(kKeys)))
            return Fail(error, where + "'key' must be one of the arrows, a, d, w, s or space"), std::nullopt;
        if (!e.contains("action") || !e["action"].is_string() ||
            (e["action"] != "down" && e["action"] != "up"))
            return Fail(error, where + "'action' must be \"down\" or \"up\""), std::nullopt;
        Event ev;
        ev.frame = e["frame"].get<std::int64_t>();
        (isKey ? ev.key : ev.button) = e[isKey ? "key" : "button"].get<std::string>();
        ev.down = e["action"] == "down";
        r.events.push_back(std::move(ev));
    }
    // Stability keeps a press ahead of its release within one frame: frames 5, 3, 5 become 3, 5, 5
    // with the two 5s in file order.
    std::stable_sort(r.events.begin(), r.events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return r;
}

std::optional<Replay> Replay::Load(const std::string& path, std::string* error) {
    nlohmann::json doc;
    if (!platform::SceneData::ReadJsonFile(path, &doc, error)) return std::nullopt;
    // A separate string lets the path be put in front of a parse reason; a read failure has
    // already returned with its own message.
    std::string why;
    auto r = FromJson(doc, &why);
    if (!r && error) *error = path + ": " + why;
    return r;
}

}  // namespace game
