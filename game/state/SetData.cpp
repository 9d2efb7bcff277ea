/*
 * Converts the sound and vibration settings to and from JSON; reading fills a fresh record, so bad
 * input never yields a half-read one.
 */
#include "game/state/SetData.h"

namespace game {

nlohmann::json SetData::ToJson() const { return {{"soundOn", soundOn}, {"vibrationOn", vibrationOn}}; }

std::optional<SetData> SetData::FromJson(const nlohmann::json& j, std::string* error) {
    if (!j.is_object()) {
        if (error) *error = "setData is not an object";
        return std::nullopt;
    }
    SetData s;
    // Ties each key to the address of its field in s, so both get the same checks.
    for (auto [key, field] : {std::pair{"soundOn", &s.soundOn}, std::pair{"vibrationOn", &s.vibrationOn}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_boolean()) {
            if (error) *error = std::string("setData.") + key + " is not true or false";
            return std::nullopt;
        }
        *field = it->get<bool>();
    }
    return s;
}

}  // namespace game
