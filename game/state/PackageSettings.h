#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game {

/// The package settings data asset ("PackageSettings" in the built-in resources).
class PackageSettings {
public:
    /// Also the save key of the player record.
    static constexpr const char* kDefaultPackageName = "DefaultPackage";
    static constexpr const char* kDefaultNetPath = "http://127.0.0.1:8080/package";

    std::string PackageName = kDefaultPackageName;
    std::string AndroidNetPath = kDefaultNetPath;
    std::string IOSNetPath = kDefaultNetPath;
    std::string WebNetPath = kDefaultNetPath;
    /// 0 editor simulation, 1 offline, 2 host, 3 web.
    std::int32_t PlayMode = 0;

    /// Fields present in `doc` replace the defaults; nullopt (and `error`) when
    /// a field has the wrong kind or the package name is not a plain name.
    static std::optional<PackageSettings> FromJson(const nlohmann::json& doc, std::string* error = nullptr);
};

}  // namespace game
