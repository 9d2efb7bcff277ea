#pragma once
#include <string>
#include <vector>

#include "kit/core/PlayerPrefPair.h"

namespace kit {

/// The property-list route of the kit's configuration: the same files and
/// cipher as the key=value route, with a property list inside. Present, not
/// part of the start-up. Touches neither the engine nor ZBStaticParams.
class ZBLoadPlistConfig {
public:
    ZBLoadPlistConfig() = delete;

    /// Suffix of an unenciphered property list among the built-in resources.
    static constexpr const char* ResourceSuffix = ".plist";

    static std::vector<PlayerPrefPair> GetZBConfig(const std::string& configFile, bool sdkConfigFile,
                                                   const std::string& bundleId, const std::string& assetsFolder);
    /// A missing file logs an error; a damaged one or one whose top level is
    /// not a dictionary logs a warning; each gives no pairs.
    static std::vector<PlayerPrefPair> GetAllFromPlist(const std::string& configPath, bool sdkConfigFile,
                                                       const std::string& bundleId);
    /// The pairs of the unenciphered property list <name> in `resourcesFolder`,
    /// when <configuration folder of assetsFolder>/<name>.plist exists.
    static std::vector<PlayerPrefPair> GetFromResources(const std::string& name, const std::string& assetsFolder,
                                                        const std::string& resourcesFolder);
};

}  // namespace kit
