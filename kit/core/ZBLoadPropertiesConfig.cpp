#include "kit/core/ZBLoadPropertiesConfig.h"

#include "kit/core/ZBLoadConfig.h"

namespace kit {

std::vector<PlayerPrefPair> ZBLoadPropertiesConfig::GetZBConfig(const std::string& configFile, bool sdkConfigFile,
                                                                const std::string& bundleId,
                                                                const std::string& assetsFolder) {
    return GetAllFromProperties(ZBLoadConfig::ConfigDirectory(assetsFolder) + "/" + configFile, sdkConfigFile, bundleId);
}

std::vector<PlayerPrefPair> ZBLoadPropertiesConfig::GetAllFromProperties(const std::string& configPath,
                                                                         bool sdkConfigFile, const std::string& bundleId,
                                                                         std::vector<ZBProperties::DroppedLine>* dropped) {
    auto text = ZBLoadConfig::ReadPlainText(configPath, sdkConfigFile, bundleId);
    if (!text) return {};
    std::vector<PlayerPrefPair> pairs;
    for (auto& [key, value] : ZBProperties::Load(*text, dropped)) pairs.push_back({key, value});
    return pairs;
}

}  // namespace kit
