#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

/// The list of package files that ship inside the app ("BuildinFileManifest"
/// in the built-in resources), written by the package build:
///   { "BuildinFiles": [ { "PackageName": .., "FileName": .., "FileCRC32": .. } ] }
class BuildinFileManifest {
public:
    static constexpr const char* kResourceName = "BuildinFileManifest";

    struct Element {
        std::string PackageName;
        std::string FileName;
        std::string FileCRC32;
    };
    std::vector<Element> BuildinFiles;

    /// nullopt (and `error`) when the document is not such a list.
    static std::optional<BuildinFileManifest> FromJson(const nlohmann::json& doc, std::string* error = nullptr);
    nlohmann::json ToJson() const;
};

}  // namespace game
