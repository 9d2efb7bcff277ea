#include "game/state/PackageSettings.h"

#include "platform/assets/PackageManifest.h"
#include "platform/core/BoundedJson.h"

namespace game {

std::optional<PackageSettings> PackageSettings::FromJson(const nlohmann::json& doc, std::string* error) {
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return std::nullopt;
    };
    if (!doc.is_object()) return fail("package settings are not a JSON object");
    PackageSettings s;
    for (auto [key, field] : {std::pair{"PackageName", &s.PackageName}, std::pair{"AndroidNetPath", &s.AndroidNetPath},
                              std::pair{"IOSNetPath", &s.IOSNetPath}, std::pair{"WebNetPath", &s.WebNetPath}}) {
        auto it = doc.find(key);
        if (it == doc.end()) continue;
        if (!it->is_string()) return fail(std::string("package setting ") + key + " must be a text");
        *field = it->get<std::string>();
    }
    if (auto it = doc.find("PlayMode"); it != doc.end()) {
        auto mode = platform::JsonInteger<std::int32_t>(*it);
        if (!mode) return fail("package setting PlayMode must be a whole number of 32 bits, not " + it->dump());
        s.PlayMode = *mode;
    }
    // The name becomes file names of the cache and the server.
    if (!platform::PackageManifest::IsSafeFileName(s.PackageName))
        return fail("package setting PackageName must be a plain name (letters, digits, . _ -)");
    return s;
}

}  // namespace game
