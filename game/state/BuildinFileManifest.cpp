/*
 * Converts the built-in file list between JSON and structs, with the same three text keys in both
 * directions. Reading is all or nothing: one bad entry rejects the whole list.
 */
#include "game/state/BuildinFileManifest.h"

namespace game {

std::optional<BuildinFileManifest> BuildinFileManifest::FromJson(const nlohmann::json& doc, std::string* error) {
    // Stores the reason if the caller gave a place for it, and returns the nullopt that each
    // failure passes on.
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return std::nullopt;
    };
    if (!doc.is_object() || !doc.contains("BuildinFiles") || !doc["BuildinFiles"].is_array())
        return fail("the built-in file list has no BuildinFiles list");
    BuildinFileManifest m;
    for (const auto& e : doc["BuildinFiles"]) {
        Element el;
        for (auto [key, field] : {std::pair{"PackageName", &el.PackageName}, std::pair{"FileName", &el.FileName},
                                  std::pair{"FileCRC32", &el.FileCRC32}}) {
            // Type and key are checked before e[key], because reading an absent key of a const
            // JSON object is not allowed.
            if (!e.is_object() || !e.contains(key) || !e[key].is_string())
                return fail(std::string("a built-in file entry lacks the text ") + key);
            *field = e[key].get<std::string>();
        }
        m.BuildinFiles.push_back(std::move(el));
    }
    return m;
}

nlohmann::json BuildinFileManifest::ToJson() const {
    // Made an array explicitly, so an empty list is written as [] and not null, which FromJson
    // would refuse.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : BuildinFiles)
        list.push_back({{"PackageName", e.PackageName}, {"FileName", e.FileName}, {"FileCRC32", e.FileCRC32}});
    return {{"BuildinFiles", std::move(list)}};
}

}  // namespace game
