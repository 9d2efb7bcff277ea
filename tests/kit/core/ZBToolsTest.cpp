/*
 * Covers the kit's general helpers: stored preferences, the choice of the best ad revenue, locale
 * rules, text and JSON lookups. Preference tests call ReloadStores to act out a restart, so that
 * only values written to disk count afterwards. Locale and clock tests put their own source in
 * place of the device's.
 */
#include "kit/core/ZBTools.h"

#include <gtest/gtest.h>

#include "kit/KitFixture.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBTimeTools.h"
#include "platform/storage/PlayerPrefs.h"

using platform::PlayerPrefs;

namespace kit {
namespace {

using ZBToolsTest = kittest::KitTest;

TEST_F(ZBToolsTest, TypedPrefsLiveUnderThePrefixedKeyAndEveryWriteIsOnDisk) {
    EXPECT_FALSE(ZBTools::HasKey("x"));
    EXPECT_EQ(ZBTools::GetPrefsInt("x", 9), 9);
    ZBTools::SavePrefsInt("x", 5);
    EXPECT_TRUE(ZBTools::HasKey("x"));
    EXPECT_TRUE(PlayerPrefs::HasKey("Zembo_x"));
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    ZBTools::SavePrefsFloat("f", 2.5f);
    ZBTools::SavePrefsString("s", "text");

    ReloadStores();  // a restart reads what was saved
    EXPECT_EQ(ZBTools::GetPrefsInt("x", 0), 5);
    EXPECT_FLOAT_EQ(ZBTools::GetPrefsFloat("f", 0), 2.5f);
    EXPECT_EQ(ZBTools::GetPrefsString("s", "d"), "text");

    // A value of another type reads as the caller's default.
    EXPECT_EQ(ZBTools::GetPrefsInt("s", 3), 3);
    // "x" holds the integer 5, which is not turned into the text "5".
    EXPECT_EQ(ZBTools::GetPrefsString("x", "d"), "d");
    EXPECT_FLOAT_EQ(ZBTools::GetPrefsFloat("s", 1.5f), 1.5f);

    // DeleteKey saves like every other write: the deletion survives a restart.
    ZBTools::DeleteKey("x");
    EXPECT_FALSE(ZBTools::HasKey("x"));
    ReloadStores();
    EXPECT_FALSE(ZBTools::HasKey("x"));
}

TEST_F(ZBToolsTest, IfFirstCheckPrefsUsesTheKeyUnprefixed) {
    ZBTools::SavePrefsInt("k", 1);  // lands under Zembo_k, which does not count
    // Asking is itself a write: the first call returns true and stores 1 under the bare key, so
    // the second returns false.
    EXPECT_TRUE(ZBTools::IfFirstCheckPrefs("k"));
    EXPECT_FALSE(ZBTools::IfFirstCheckPrefs("k"));
    ReloadStores();
    EXPECT_FALSE(ZBTools::IfFirstCheckPrefs("k"));
    EXPECT_EQ(PlayerPrefs::GetInt("k", 0), 1);
}

TEST_F(ZBToolsTest, MaxRevenueKeepsTheFirstOfATieAndNeverPicksNothingAboveZero) {
    // The fields follow the argument order, which is not the order of preference. Four times 1.5
    // gives Max although it is the third argument, and Topon wins over H5 when both are 3. A
    // winner must be above zero, so -1 gives Null even as the largest of four negatives.
    struct Case { double topon, maxSpare, max, h5; ZBRevenueAdsType want; };
    const Case cases[] = {
        {0, 0, 0, 0, ZBRevenueAdsType::Null},       {1.5, 1.5, 1.5, 1.5, ZBRevenueAdsType::Max},
        {2, 1, 1, 3, ZBRevenueAdsType::H5},         {2, 2.5, 0, 0, ZBRevenueAdsType::MaxSpare},
        {-1, -2, -3, -4, ZBRevenueAdsType::Null},   {3, 0, 0, 3, ZBRevenueAdsType::Topon},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZBTools::GetMaxRevenue(c.topon, c.maxSpare, c.max, c.h5), c.want)
            << c.topon << " " << c.maxSpare << " " << c.max << " " << c.h5;
}

TEST_F(ZBToolsTest, RegionDecidesTheConsentTestAndLanguageTheTexts) {
    DeviceLocale locale;
    // The source reads the local variable by reference, so each assignment below takes effect at
    // the next helper call.
    ZBTools::SetLocaleSource([&] { return locale; });
    // Greek is "el" but the region is GR; English in Germany is in the region.
    for (const char* name : {"el_GR.UTF-8", "en_DE", "de_AT@euro", "nb_NO"}) {
        locale = ZBTools::ParseLocaleName(name);
        // nb_NO passes although Norway is no EU member: the region list is wider than the Union.
        EXPECT_TRUE(ZBTools::IsUserFromEUCountry()) << name;
    }
    // German in Switzerland is outside because the region decides, and a name without a region,
    // such as "fr", counts as outside too.
    for (const char* name : {"de_CH", "en_US.UTF-8", "fr", "C", ""}) {
        locale = ZBTools::ParseLocaleName(name);
        EXPECT_FALSE(ZBTools::IsUserFromEUCountry()) << name;
    }

    struct Case { const char* name; bool chinese; const char* toast; };
    // For Chinese the script or region picks the text: TW and Hant give the traditional one, CN
    // and a bare "zh" the simplified one.
    const Case cases[] = {
        {"zh_CN.UTF-8", true, ZBInnerStaticSting::SwitchAccountToastZhHans},
        {"zh_TW", true, ZBInnerStaticSting::SwitchAccountToastZhHant},
        {"zh_Hant_HK", true, ZBInnerStaticSting::SwitchAccountToastZhHant},
        {"zh", true, ZBInnerStaticSting::SwitchAccountToastZhHans},
        {"ja_JP", false, ZBInnerStaticSting::SwitchAccountToastJa},
        {"ko_KR", false, ZBInnerStaticSting::SwitchAccountToastKo},
        {"ru_RU", false, ZBInnerStaticSting::SwitchAccountToastRu},
        {"en_GB", false, ZBInnerStaticSting::SwitchAccountToastOther},
        {"de_DE", false, ZBInnerStaticSting::SwitchAccountToastOther},
    };
    for (const auto& c : cases) {
        locale = ZBTools::ParseLocaleName(c.name);
        EXPECT_EQ(ZBTools::IsChinese(), c.chinese) << c.name;
        std::string want = c.toast;
        // Every text must contain {0}; without it find returns npos and replace throws. The
        // nickname looks like a placeholder itself, so a second formatting pass would show.
        want.replace(want.find("{0}"), 3, "{1}%s");  // the nickname goes in as plain text
        EXPECT_EQ(ZBTools::GetSwitchAccoutToast("{1}%s"), want) << c.name;
    }
}

TEST_F(ZBToolsTest, SmallHelpers) {
    EXPECT_EQ(ZBTools::SwitchNetworkFirmId(3), "");
    for (int id : {1, 2, 6, 59, 66}) EXPECT_FALSE(ZBTools::SwitchNetworkFirmId(id).empty()) << id;
    // The upper bound is exclusive. If 100 could come up as often as the rest, 2000 draws would
    // miss it with a chance of about one in 400 million.
    for (int i = 0; i < 2000; ++i) {
        const int r = ZBTools::GetRandomInt();
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 100);
    }
    EXPECT_EQ(ZBTools::RemoveSymbols("Ad-Mob (bidding)_2!"), "AdMobbidding2");
    EXPECT_EQ(ZBTools::GetVersionCode(), "");

    const nlohmann::json outer = {{"a", {{"x", 1}}}, {"b", 5}, {"c", {{"y", "v"}, {"z", 2}}}};
    // The answer is the outer key whose dictionary holds the value: 2 sits at "z" inside "c", so
    // the result is "c".
    EXPECT_EQ(ZBTools::FindKeyByValue(outer, 2), "c");
    EXPECT_EQ(ZBTools::FindKeyByValue(outer, 5), "");  // not inside a dictionary
    EXPECT_EQ(ZBTools::FindKeyByValue(nlohmann::json::array(), 1), "");

    EXPECT_EQ(ZBTools::JsonToDictionary(R"({"k": [1, {"n": true}]})")["k"][1]["n"], true);
    // Valid JSON that is not an object gives the same empty result as broken text, without an
    // exception.
    for (const char* bad : {"", "[1,2]", "{\"a\":", "\"text\"", "nul"})
        EXPECT_TRUE(ZBTools::JsonToDictionary(bad).empty()) << bad;
}

TEST_F(ZBToolsTest, FirstShowRvTimeIsTheStoredDifference) {
    ZBTimeTools::SetClock([] { return std::int64_t{1000}; });
    EXPECT_EQ(ZBTools::GetFirstShowRvTime(), 0);  // neither stored: both now
    ZBTools::SavePrefsInt(ZBTools::FirstOpenTimeKey, 400);
    // Only the open time is stored, so the clock stands in for the show time: 1000 - 400 = 600.
    EXPECT_EQ(ZBTools::GetFirstShowRvTime(), 600);
    ZBTools::SavePrefsInt(ZBInnerStaticSting::FirstShowRvTimeKey, 450);
    // With both stored the clock no longer counts: 450 - 400 = 50.
    EXPECT_EQ(ZBTools::GetFirstShowRvTime(), 50);
}

}  // namespace
}  // namespace kit
