#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "kit/core/ZBSingleton.h"

namespace kit {

/// The data of the kit's debug panel: the values read so far, by kind, and the
/// sections and copy-all text the panel shows. Lives from the facade's creation
/// for the life of the process. Main thread only.
///
/// Dictionaries are JSON objects in insertion order (a key set again keeps its
/// place); values are texts unless a reader gave another JSON value.
class ZBDebugMenu : public ZBSingleton<ZBDebugMenu> {
public:
    using Dictionary = nlohmann::ordered_json;

    /// Section names of the panel, in the order they are shown.
    static constexpr const char* BasicInfoSection = "Basic Info";
    static constexpr const char* OnlineSection = "Online Config";
    static constexpr const char* SdkSection = "App Config";
    static constexpr const char* SdkConfigSection = "Kit Config";

    /// Every remote-configuration value read so far, by key.
    Dictionary OnlineDic = Dictionary::object();
    /// Pairs of the kit configuration file (kind 1).
    Dictionary SdkConfigDic = Dictionary::object();
    /// Pairs of the app configuration file (kind 0).
    Dictionary SdkDic = Dictionary::object();
    /// Taps counted towards the opening gesture.
    int tapCount = 0;

    /// Does nothing: calling it makes the menu early (and so starts the gesture watch).
    void InitDebugMenu() {}

    /// The opening gesture's square: from (0, 0) inclusive to this size
    /// exclusive, screen pixels from the bottom-left; taps in a row that open.
    static constexpr int GestureSquare = 200;
    static constexpr int GestureTaps = 5;
    /// Counts one press at whole pixels (`x`, `y`): true when it is the fifth
    /// in a row in the square and `switchOn` (the panel then opens). The count
    /// starts again after the fifth, opened or not, and after a press elsewhere.
    static bool CountTap(int& tapCount, int x, int y, bool switchOn);
    /// Watches the primary pointer's presses; opens ZBDebugView with
    /// BuildSections on the gesture while the debug-log switch is on.
    void Update() override;

    /// In order: bundle id, the five stored attribution values (network,
    /// campaign, ad group, creative, click label), version code, kit version.
    Dictionary GetBasicInfoDic(std::string_view bundleId) const;
    /// The panel's sections in order: basic information, OnlineDic, SdkDic,
    /// SdkConfigDic, each under its section name.
    Dictionary BuildSections(std::string_view bundleId) const;
    /// Everything in `sections` as one text, for the clipboard.
    static std::string CopyAllText(const Dictionary& sections);
    /// A value as the panel writes it: a text as it stands, others as JSON.
    static std::string ValueText(const nlohmann::ordered_json& value);
};

}  // namespace kit
