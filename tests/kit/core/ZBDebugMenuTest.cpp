/*
 * Fills the menu's dictionaries, builds the sections from them together with stored attribution,
 * and checks the text that copying them produces.
 */
#include "kit/core/ZBDebugMenu.h"

#include <gtest/gtest.h>

#include "kit/KitFixture.h"
#include "kit/core/ZBEasySaveManager.h"
#include "kit/core/ZBInnerStaticSting.h"

namespace kit {
namespace {

using ZBDebugMenuTest = kittest::KitTest;

TEST_F(ZBDebugMenuTest, SectionsInOrderWithTheStoredAttributionAndCopyAllText) {
    // Saved before the sections are built, since BuildSections reads the stored network to fill
    // the "Network" entry.
    ZBEasySaveManager::Instance()->SaveSimpleData(ZBInnerStaticSting::AdjustNetworkKey, "Organic");
    ZBDebugMenu* menu = ZBDebugMenu::Instance();
    menu->SdkDic["jva_url_privacy"] = "https://example.com/p";
    menu->SdkConfigDic["Admob_RV_ID"] = "rv";
    menu->OnlineDic["flag"] = 3;
    menu->SdkDic["a"] = "1";
    menu->SdkDic["jva_url_privacy"] = "https://example.com/q";  // a key set again keeps its place

    const auto sections = menu->BuildSections("com.example.app");
    std::vector<std::string> names;
    for (const auto& [name, _] : sections.items()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{ZBDebugMenu::BasicInfoSection, ZBDebugMenu::OnlineSection,
                                               ZBDebugMenu::SdkSection, ZBDebugMenu::SdkConfigSection}));
    const auto& basic = sections[ZBDebugMenu::BasicInfoSection];
    EXPECT_EQ(basic.size(), 8u);
    EXPECT_EQ(basic.begin().value(), "com.example.app");
    EXPECT_EQ(basic["Network"], "Organic");
    // No campaign was saved, yet the entry is present with an empty value, so the section keeps
    // its eight rows.
    EXPECT_EQ(basic["Campaign"], "");

    const std::string text = ZBDebugMenu::CopyAllText(sections);
    // A number is written as plain 3, and string values appear without JSON quotes.
    EXPECT_NE(text.find("===== Online Config =====\nflag: 3\n"), std::string::npos) << text;
    // Insertion order is kept: "a" was added second and stays second, though it sorts first. The
    // privacy entry shows the later value in its original place.
    EXPECT_NE(text.find("===== App Config =====\njva_url_privacy: https://example.com/q\na: 1\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("===== Kit Config =====\nAdmob_RV_ID: rv\n"), std::string::npos) << text;
    EXPECT_LT(text.find("Basic Info"), text.find("Online Config"));
    // With no sections there is no heading or line break either, just empty text.
    EXPECT_EQ(ZBDebugMenu::CopyAllText(nlohmann::ordered_json::object()), "");
}

}  // namespace
}  // namespace kit
