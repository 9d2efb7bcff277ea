#include "kit/core/ZBLoadPlistConfig.h"

#include <filesystem>

#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBLoadConfig.h"
#include "kit/core/ZBPlist.h"
#include "platform/core/Log.h"

namespace kit {

std::vector<PlayerPrefPair> ZBLoadPlistConfig::GetZBConfig(const std::string& configFile, bool sdkConfigFile,
                                                           const std::string& bundleId, const std::string& assetsFolder) {
    return GetAllFromPlist(ZBLoadConfig::ConfigDirectory(assetsFolder) + "/" + configFile, sdkConfigFile, bundleId);
}

std::vector<PlayerPrefPair> ZBLoadPlistConfig::GetAllFromPlist(const std::string& configPath, bool sdkConfigFile,
                                                               const std::string& bundleId) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(configPath, ec)) {
        ZBDebugger::LogError("kit configuration: no property list at " + configPath);
        return {};
    }
    auto text = ZBLoadConfig::ReadPlainText(configPath, sdkConfigFile, bundleId);
    if (!text || text->empty()) return {};
    std::string error;
    auto pairs = ZBPlist::ReadPairs(*text, &error);
    if (!pairs) {
        platform::Log::Warningf("kit configuration: {} is skipped: {}", configPath, error);
        return {};
    }
    return *pairs;
}

std::vector<PlayerPrefPair> ZBLoadPlistConfig::GetFromResources(const std::string& name, const std::string& assetsFolder,
                                                                const std::string& resourcesFolder) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(ZBLoadConfig::ConfigDirectory(assetsFolder) + "/" + name + ResourceSuffix, ec))
        return {};
    auto body = ZBLoadConfig::ReadConfigFile(resourcesFolder + "/" + name + ResourceSuffix);
    if (!body || body->empty()) return {};
    std::string error;
    auto pairs = ZBPlist::ReadPairs(*body, &error);
    if (!pairs) {
        platform::Log::Warningf("kit configuration: resource {} is skipped: {}", name, error);
        return {};
    }
    return *pairs;
}

}  // namespace kit
