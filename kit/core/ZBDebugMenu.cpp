#include "kit/core/ZBDebugMenu.h"

#include "kit/core/ZBEasySaveManager.h"
#include "kit/core/ZBExtensions.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBTools.h"

namespace kit {

ZBDebugMenu::Dictionary ZBDebugMenu::GetBasicInfoDic(std::string_view bundleId) const {
    Dictionary info = Dictionary::object();
    ZBEasySaveManager* store = ZBEasySaveManager::Instance();
    ZBExtensions::AddIfNotExists(info, "Bundle ID", std::string(bundleId));
    ZBExtensions::AddIfNotExists(info, "Network", store->LoadSimpleData(ZBInnerStaticSting::AdjustNetworkKey, ""));
    ZBExtensions::AddIfNotExists(info, "Campaign", store->LoadSimpleData(ZBInnerStaticSting::AdjustCampaignKey, ""));
    ZBExtensions::AddIfNotExists(info, "Adgroup", store->LoadSimpleData(ZBInnerStaticSting::AdjustAdgroupKey, ""));
    ZBExtensions::AddIfNotExists(info, "Creative", store->LoadSimpleData(ZBInnerStaticSting::AdjustCreativeKey, ""));
    ZBExtensions::AddIfNotExists(info, "Click Label", store->LoadSimpleData(ZBInnerStaticSting::AdjustClickLabelKey, ""));
    ZBExtensions::AddIfNotExists(info, "Version Code", ZBTools::GetVersionCode());
    ZBExtensions::AddIfNotExists(info, "Kit Version", std::string(ZBInnerStaticSting::KitVersion));
    return info;
}

ZBDebugMenu::Dictionary ZBDebugMenu::BuildSections(std::string_view bundleId) const {
    Dictionary sections = Dictionary::object();
    sections[BasicInfoSection] = GetBasicInfoDic(bundleId);
    sections[OnlineSection] = OnlineDic;
    sections[SdkSection] = SdkDic;
    sections[SdkConfigSection] = SdkConfigDic;
    return sections;
}

std::string ZBDebugMenu::ValueText(const nlohmann::ordered_json& value) {
    return value.is_string() ? value.get<std::string>()
                             : value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string ZBDebugMenu::CopyAllText(const Dictionary& sections) {
    std::string out;
    if (!sections.is_object()) return out;
    for (const auto& [name, entries] : sections.items()) {
        out += "===== " + name + " =====\n";
        if (!entries.is_object()) continue;
        for (const auto& [key, value] : entries.items()) out += key + ": " + ValueText(value) + "\n";
    }
    return out;
}

}  // namespace kit
