/*
 * Gathers what the debug panel shows and opens it on a tap gesture. Update feeds the frame's first
 * primary press to CountTap, and when that returns true it builds the sections and hands them to
 * ZBDebugView. The three public dictionaries are only read here, while the stored attribution
 * values are loaded anew from the save store at each opening.
 */
#include "kit/core/ZBDebugMenu.h"

#include "kit/core/ZBDebugView.h"
#include "kit/core/ZBNativeInterface.h"
#include "kit/core/ZBOtherConfigs.h"
#include "platform/engine/Input.h"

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
    // Assignment copies each dictionary, so the caller gets a snapshot; the order of insertion
    // here is the order shown.
    sections[BasicInfoSection] = GetBasicInfoDic(bundleId);
    sections[OnlineSection] = OnlineDic;
    sections[SdkSection] = SdkDic;
    sections[SdkConfigSection] = SdkConfigDic;
    return sections;
}

// A text comes out without quotes; anything else becomes compact one-line JSON. The replace
// handler swaps invalid UTF-8 for a substitute character, where the default handler would throw.
std::string ZBDebugMenu::ValueText(const nlohmann::ordered_json& value) {
    return value.is_string() ? value.get<std::string>()
                             : value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string ZBDebugMenu::CopyAllText(const Dictionary& sections) {
    std::string out;
    if (!sections.is_object()) return out;
    for (const auto& [name, entries] : sections.items()) {
        out += "===== " + name + " =====\n";
        // A section that is not an object keeps its heading and contributes no entries.
        if (!entries.is_object()) continue;
        for (const auto& [key, value] : entries.items()) out += key + ": " + ValueText(value) + "\n";
    }
    return out;
}

// The caller keeps the count, so the rule itself needs no input events. Four presses in a row at
// (199, 0) return false, the fifth returns switchOn and sets the count to 0; a press at (200, 0)
// lies outside and sets it to 0 at once.
bool ZBDebugMenu::CountTap(int& tapCount, int x, int y, bool switchOn) {
    if (x < 0 || y < 0 || x >= GestureSquare || y >= GestureSquare) {
        tapCount = 0;
        return false;
    }
    if (++tapCount < GestureTaps) return false;
    tapCount = 0;
    return switchOn;
}

void ZBDebugMenu::Update() {
    // One press per frame counts: the frame's first press of the primary pointer.
    for (const platform::PointerEvent& e : platform::Input::pointerEvents()) {
        if (e.kind != platform::PointerEvent::Kind::Down || e.pointerId != 0) continue;
        const int x = static_cast<int>(e.position.x), y = static_cast<int>(e.position.y);
        // Only the fifth tap asks the switch (it reads remote configuration).
        const bool fifth = tapCount + 1 >= GestureTaps;
        if (CountTap(tapCount, x, y, fifth && ZBOtherConfigs::IsDebugLog())) {
            ZBDebugView::Instance()->Show(BuildSections(ZBNativeInterface::Instance()->GetBundleId()));
        }
        break;
    }
}

}  // namespace kit
