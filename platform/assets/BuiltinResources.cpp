/*
 * Finds a built-in JSON document by name, trying the data folder first and the package folder
 * second, then reads and parses it. Failures are logged here and end as nullopt, so the caller
 * gets no message.
 */
#include "platform/assets/BuiltinResources.h"

#include <filesystem>

#include "platform/assets/PackageManifest.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/storage/AtomicFile.h"

namespace platform {

std::string BuiltinResources::PathOf(std::string_view name) {
    return (std::filesystem::path(Application::dataPath()) / "builtin" / (std::string(name) + ".json")).string();
}

std::optional<nlohmann::json> BuiltinResources::LoadJson(std::string_view name) {
    // The name becomes a path: keep it a plain file name.
    if (!PackageManifest::IsSafeFileName(name)) {
        Log::Errorf("built-in resource '{}': not a plain resource name", name);
        return std::nullopt;
    }
    std::string path = PathOf(name);
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing. When neither
    // file exists, path keeps the data folder location and the read below fails on it.
    if (!std::filesystem::exists(path, ec)) {
        auto inPackage = std::filesystem::path(Application::builtinPackagePath()) / (std::string(name) + ".json");
        if (std::filesystem::exists(inPackage, ec)) path = inPackage.string();
    }
    std::string error;
    auto text = AtomicFile::ReadFile(path, &error);
    if (!text) {
        Log::Errorf("built-in resource '{}' cannot be read: {}", name, error);
        return std::nullopt;
    }
    auto doc = ParseBoundedJson(*text, &error);
    if (!doc) Log::Errorf("built-in resource '{}' ({}) is {}", name, path, error);
    return doc;
}

}  // namespace platform
