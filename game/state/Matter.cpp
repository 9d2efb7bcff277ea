#include "game/state/Matter.h"

#include <utility>

#include "platform/assets/BuiltinResources.h"
#include "platform/core/Log.h"

namespace game {

Matter::Matter() : Object(kResourceName) {}

std::optional<Matter> Matter::FromJson(const nlohmann::json& doc, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<Matter> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!doc.is_object()) return fail("the configuration is not an object");
    Matter m;
    const std::pair<const char*, std::string Matter::*> texts[] = {
        {"CloseBtnName", &Matter::CloseBtnName},     {"BtnAudioName", &Matter::BtnAudioName},
        {"ToastAudioName", &Matter::ToastAudioName}, {"addCashAudioName", &Matter::addCashAudioName},
        {"JumpAudioName", &Matter::JumpAudioName},   {"HitAudioName", &Matter::HitAudioName},
        {"EnterAudioName", &Matter::EnterAudioName}, {"DeathEffName", &Matter::DeathEffName},
        {"toastUIName", &Matter::toastUIName},       {"FlyCashName", &Matter::FlyCashName},
    };
    for (auto& [key, value] : doc.items()) {
        if (key == "isDebug") {
            if (!value.is_boolean()) return fail("isDebug is not true or false");
            m.isDebug = value.get<bool>();
        } else if (key == "AllMapName") {
            if (!value.is_array()) return fail("AllMapName is not a list");
            for (const auto& name : value) {
                if (!name.is_string()) return fail("AllMapName holds something that is not a name");
                m.AllMapName.push_back(name.get<std::string>());
            }
        } else {
            bool known = false;
            for (auto& [field, member] : texts) {
                if (key != field) continue;
                if (!value.is_string()) return fail(key + " is not a text");
                m.*member = value.get<std::string>();
                known = true;
            }
            if (!known && key != "AllMaps")
                platform::Log::Warningf("Configuration: unknown field '{}' is ignored", key);
        }
    }
    return m;
}

std::shared_ptr<Matter> Matter::LoadBuiltin() {
    auto doc = platform::BuiltinResources::LoadJson(kResourceName);
    if (!doc) return nullptr;  // BuiltinResources logged why
    std::string error;
    auto m = FromJson(*doc, &error);
    if (!m) {
        platform::Log::Errorf("Configuration asset '{}' is malformed: {}", kResourceName, error);
        return nullptr;
    }
    if (m->AllMapName.empty()) platform::Log::Warningf("Configuration asset '{}' lists no level", kResourceName);
    return std::make_shared<Matter>(std::move(*m));
}

}  // namespace game
