#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

/// The app's built-in data assets, loaded by name without any package.
class BuiltinResources {
public:
    BuiltinResources() = delete;

    /// Reads dataPath()/builtin/<name>.json; when that file does not exist, the
    /// built-in package folder's <name>.json (lists the package build writes,
    /// such as the built-in file list). Logs an error and gives nullopt when the
    /// file is missing, unreadable or malformed, or the name is not a plain name.
    static std::optional<nlohmann::json> LoadJson(std::string_view name);
    /// Where LoadJson looks first for `name`.
    static std::string PathOf(std::string_view name);
};

}  // namespace platform
