/*
 * Loads the backend address and keys from a JSON file and decides whether they can be used. Read
 * starts from the defaults, lays the file's values over them and runs Check last, so the combined
 * result is what gets judged. A failure at any step yields no settings at all, never a half-filled
 * record.
 */
#include "kit/server/ZBServerSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "kit/server/ServerTexts.h"

namespace kit {
namespace {

constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

}  // namespace

std::string ZBServerSettings::Check() const {
    if (HasLineBreak(baseUrl) || !(baseUrl.rfind("http://", 0) == 0 || baseUrl.rfind("https://", 0) == 0))
        return servertexts::kBadBaseUrl;
    if (HasLineBreak(signKey) || HasLineBreak(cipherKey)) return "a key holds a line break";
    return {};
}

std::optional<ZBServerSettings> ZBServerSettings::Read(const std::string& path, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<ZBServerSettings> {
        if (error) *error = path + ": " + std::move(why);
        return std::nullopt;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().size() > kMaxSettingsBytes) return fail("larger than " + std::to_string(kMaxSettingsBytes) + " bytes");
    // The false argument makes a syntax error come back as a discarded value instead of an
    // exception.
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    ZBServerSettings settings;
    for (const auto& [key, target] : {std::pair{servertexts::kSettingsBaseUrl, &settings.baseUrl},
                                      std::pair{servertexts::kSettingsSignKey, &settings.signKey},
                                      std::pair{servertexts::kSettingsCipherKey, &settings.cipherKey}}) {
        const auto it = doc.find(key);
        if (it == doc.end()) continue;
        // An explicit null also ends here; only leaving the key out selects the default.
        if (!it->is_string()) return fail(std::string(key) + " is not a text");
        *target = it->get<std::string>();
    }
    // Refusing unknown keys makes a misspelt key an error rather than a default that stays in
    // force unnoticed.
    for (const auto& [key, value] : doc.items())
        if (key != servertexts::kSettingsBaseUrl && key != servertexts::kSettingsSignKey &&
            key != servertexts::kSettingsCipherKey)
            return fail("unknown key " + key);
    if (std::string why = settings.Check(); !why.empty()) return fail(why);
    return settings;
}

}  // namespace kit
