#pragma once
#include <string>
#include <vector>

#include "kit/core/PlayerPrefPair.h"
#include "kit/core/ZBProperties.h"

namespace kit {

/// The key=value route of the kit's configuration: read, decipher, parse.
/// Touches neither the engine nor ZBStaticParams. Any thread.
class ZBLoadPropertiesConfig {
public:
    ZBLoadPropertiesConfig() = delete;

    /// The pairs of `configFile` in the configuration folder of `assetsFolder`.
    static std::vector<PlayerPrefPair> GetZBConfig(const std::string& configFile, bool sdkConfigFile,
                                                   const std::string& bundleId, const std::string& assetsFolder);
    /// The pairs of the file at `configPath` (none when it is missing, empty or
    /// cannot be deciphered); lines the reader drops go to *dropped.
    static std::vector<PlayerPrefPair> GetAllFromProperties(const std::string& configPath, bool sdkConfigFile,
                                                            const std::string& bundleId,
                                                            std::vector<ZBProperties::DroppedLine>* dropped = nullptr);
};

}  // namespace kit
