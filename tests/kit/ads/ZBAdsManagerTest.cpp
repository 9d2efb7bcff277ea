/*
 * Exercises the ads manager's reading of its settings and the choices that follow from them: which
 * model and platform serve an ad type, and which network wins a price comparison. The tests of
 * pure parsing build their own manager, so nothing carries over between cases. Those that need
 * remote settings or the price comparator work on the shared instance and must put the replaced
 * hooks and services back afterwards. Parsing has two manners here: a settings document is taken
 * whole or not at all, while a TopOn state falls back field by field.
 */
#include <gtest/gtest.h>

#include <string>

#include "kit/ads/ZBAdsManager.h"
#include "kit/KitFixture.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBIVADType.h"
#include "platform/services/PriceComparatorStandIn.h"
#include "platform/services/Services.h"
#include "platform/core/Log.h"

namespace kit {
namespace {

using ADType = ZBAdsManager::ADType;
using Platform = ZBAdsManager::PlatformType;
using Model = ZBAdsManager::AdsModel;

// A copy of the four settings a document can change, so that one comparison proves all of them
// right or all of them untouched.
struct Settings {
    std::string inter, reward;
    std::int32_t reshow, expire;
    bool operator==(const Settings&) const = default;
};
Settings Of(const ZBAdsManager& m) {
    return {m.interstitialPrior, m.rewardedPrior, m.admob_reshow_in_sec, m.ad_expire_in_sec};
}
// Lets a failed comparison print readable values; the quotes make an empty list visible.
std::ostream& operator<<(std::ostream& o, const Settings& s) {
    return o << "{'" << s.inter << "', '" << s.reward << "', " << s.reshow << ", " << s.expire << "}";
}

TEST(ZBAdsManager, StartsWithNoPriorityAndNoReshowTime) {
    ZBAdsManager m;
    EXPECT_EQ(Of(m), (Settings{"", "", -1, -1}));
    // With no priority list, each type uses bidding and has no preferred platform.
    for (ADType t : {ADType::Banner, ADType::Interstitial, ADType::Reward, ADType::Native, ADType::Splash}) {
        EXPECT_EQ(m.GetAdsModelModel(t), Model::Bidding);
        EXPECT_EQ(m.GetPriorPlatform(t), Platform::Null);
    }
}

TEST(ZBAdsManager, AcceptedDocumentsSetThePriorityListsAndNumbers) {
    struct Case {
        const char* doc;
        Settings after;
    };
    // A list is stored as its names joined by commas. A missing number becomes 0, not the starting
    // -1, so an accepted document without a reshow time still changes it. Both ends of the 32-bit
    // range are accepted, and unknown keys such as `extra` are ignored.
    const Case cases[] = {
        {R"({"interstitial_prior": ["max", "admob"], "rewarded_prior": ["topon"],
             "admob_reshow_in_sec": 30, "ad_expire_in_sec": 3600})",
         {"max,admob", "topon", 30, 3600}},
        {R"({"interstitial_prior": [], "rewarded_prior": []})", {"", "", 0, 0}},
        {R"({"interstitial_prior": ["admob"], "rewarded_prior": [], "admob_reshow_in_sec": -2147483648,
             "ad_expire_in_sec": 2147483647, "topon_app_id": "a", "admob_banner_units": ["u"], "extra": {"x": 1}})",
         {"admob", "", -2147483648, 2147483647}},
    };
    for (const Case& c : cases) {
        ZBAdsManager m;
        EXPECT_TRUE(m.ApplyAdsData(c.doc)) << c.doc;
        EXPECT_EQ(Of(m), c.after) << c.doc;
    }
}

TEST(ZBAdsManager, ARefusedDocumentChangesNothing) {
    // Both lists are required and may hold only texts. The numbers must be whole and fit 32 bits:
    // 2147483648 is one past the largest. Optional keys may be absent, but one of the wrong type,
    // such as a number for `topon_app_key`, refuses the whole document.
    const char* refused[] = {
        "",
        "not json",
        "[1, 2]",
        R"("a text")",
        R"({"interstitial_prior": ["max"]})",  // rewarded_prior missing: not even the first list is taken
        R"({"interstitial_prior": "max", "rewarded_prior": []})",
        R"({"interstitial_prior": ["max", 3], "rewarded_prior": []})",
        R"({"interstitial_prior": [], "rewarded_prior": [], "admob_reshow_in_sec": 2147483648})",
        R"({"interstitial_prior": [], "rewarded_prior": [], "admob_reshow_in_sec": -2147483649})",
        R"({"interstitial_prior": [], "rewarded_prior": [], "ad_expire_in_sec": 1.5})",
        R"({"interstitial_prior": [], "rewarded_prior": [], "ad_expire_in_sec": "60"})",
        R"({"interstitial_prior": [], "rewarded_prior": [], "topon_app_key": 7})",
        R"({"interstitial_prior": [], "rewarded_prior": [], "topon_native_units": {}})",
        R"({"interstitial_prior": [], "rewarded_prior": [], "admob_reshow_in_sec": 1e400})",
    };
    for (const char* doc : refused) {
        ZBAdsManager m;
        // The manager first takes recognisable values, since against a new one a refusal that
        // reset the settings could pass unnoticed.
        ASSERT_TRUE(m.ApplyAdsData(R"({"interstitial_prior": ["max"], "rewarded_prior": ["admob"],
                                       "admob_reshow_in_sec": 5, "ad_expire_in_sec": 6})"));
        platform::LogCapture log;
        EXPECT_FALSE(m.ApplyAdsData(doc)) << doc;
        EXPECT_EQ(Of(m), (Settings{"max", "admob", 5, 6})) << doc;
        EXPECT_TRUE(log.Contains("Ads mediation settings refused")) << doc;
    }
}

TEST(ZBAdsManager, APriorityListNamesAPlatformOnlyWithOneExactName) {
    struct Case {
        const char* inter;
        Model model;
        Platform platform;
    };
    // The model depends only on whether the list is empty; the platform needs exactly one known
    // name in lower case. So two names give the Prior model with no platform: "max,admob" matches
    // neither. Callers can therefore meet Prior together with Null.
    const Case cases[] = {
        {R"(["max"])", Model::Prior, Platform::MAX},     {R"(["topon"])", Model::Prior, Platform::Topon},
        {R"(["admob"])", Model::Prior, Platform::Admob}, {R"(["max", "admob"])", Model::Prior, Platform::Null},
        {R"(["MAX"])", Model::Prior, Platform::Null},    {R"(["h5"])", Model::Prior, Platform::Null},
        {R"([])", Model::Bidding, Platform::Null},
    };
    for (const Case& c : cases) {
        ZBAdsManager m;
        // The rewarded list has to be there for the document to be accepted, and it also shows
        // that each type reads its own list.
        ASSERT_TRUE(m.ApplyAdsData(std::string(R"({"rewarded_prior": ["max"], "interstitial_prior": )") + c.inter + "}"));
        EXPECT_EQ(m.GetAdsModelModel(ADType::Interstitial), c.model) << c.inter;
        EXPECT_EQ(m.GetPriorPlatform(ADType::Interstitial), c.platform) << c.inter;
        EXPECT_EQ(m.GetPriorPlatform(ADType::Reward), Platform::MAX);
        // Banner and splash ads have no list in the document, so they keep the defaults whatever
        // the other two say.
        EXPECT_EQ(m.GetPriorPlatform(ADType::Banner), Platform::Null);
        EXPECT_EQ(m.GetAdsModelModel(ADType::Splash), Model::Bidding);
    }
}

TEST(ZBAdsManager, TopOnStateReadsWhatItCanAndNeverFails) {
    using State = ZBAdsManager::TopOnCallback;
    auto full = State::FromJson(
        R"({"isLoading": false, "isReady": true,
            "adInfo": {"publisher_revenue": 0.0123, "adunit_id": "b1", "network_firm_id": 6}})");
    ASSERT_TRUE(full);
    EXPECT_TRUE(full->isReady);
    EXPECT_DOUBLE_EQ(full->adInfo.publisher_revenue, 0.0123);
    EXPECT_EQ(full->adInfo.adunit_id, "b1");
    EXPECT_EQ(full->adInfo.network_firm_id, 6);

    // The text "null" is valid JSON but not an object, so it gives no state, just like text that
    // does not parse.
    for (const char* bad : {"", "nope", "[true]", "null"}) EXPECT_FALSE(State::FromJson(bad)) << bad;

    // Each unusable field falls back on its own: a text is not a true `isReady`, a negative
    // revenue becomes 0, and 99999999999 does not fit the 32-bit firm id.
    auto odd = State::FromJson(
        R"({"isReady": "yes", "adInfo": {"publisher_revenue": -3, "adunit_id": 5, "network_firm_id": 99999999999}})");
    ASSERT_TRUE(odd);
    EXPECT_FALSE(odd->isReady);
    EXPECT_EQ(odd->adInfo.publisher_revenue, 0);
    EXPECT_EQ(odd->adInfo.adunit_id, "");
    EXPECT_EQ(odd->adInfo.network_firm_id, 0);
    // This is 2^64 - 1, which a plain conversion to a signed number would turn into -1.
    auto wrapped = State::FromJson(R"({"adInfo": {"network_firm_id": 18446744073709551615}})");
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->adInfo.network_firm_id, 0) << "past 64 bits signed: refused, never wrapped";
    // A wrong `adInfo` costs only the ad's details; the readiness next to it is still read.
    auto noInfo = State::FromJson(R"({"isReady": true, "adInfo": "none"})");
    ASSERT_TRUE(noInfo);
    EXPECT_TRUE(noInfo->isReady);
}

// The hooks are shared by the whole process and a test here stores a lambda that refers to its own
// local variable, so they must be replaced before anything calls them after that test.
class ZBAdsManagerKitTest : public kittest::KitTest {
protected:
    void TearDown() override {
        ZBAdsHooks::Get() = ZBAdsHooks::KitAnalytics();
        KitTest::TearDown();
    }
};

TEST_F(ZBAdsManagerKitTest, TheMediationSettingsApplyAndABadDocumentKeepsThem) {
    std::string served = R"({"interstitial_prior": ["topon"], "rewarded_prior": ["max"], "admob_reshow_in_sec": 20})";
    // `served` is held by reference, so assigning to it later changes what the next fetch returns
    // without setting the hook again.
    ZBAdsHooks::Get().getRemoteConfigStr = [&](std::string_view key, std::string_view def) {
        return key == ZBAdsManager::adConfigKey ? served : std::string(def);
    };
    ZBAdsManager* m = ZBAdsManager::Instance();
    m->SetAdsData();
    EXPECT_EQ(m->GetPriorPlatform(ADType::Interstitial), Platform::Topon);
    EXPECT_EQ(m->admob_reshow_in_sec, 20);
    served = "{broken";  // a later fetch with a bad document keeps these
    m->SetAdsData();
    EXPECT_EQ(m->GetPriorPlatform(ADType::Reward), Platform::MAX);
}

TEST_F(ZBAdsManagerKitTest, ThePriceComparisonNamesAWinnerOrNoNetwork) {
    using Revenue = ZBAdsManager::ZBRevenueAdsType;
    // Starts from new services, because the calls counted below must be this test's own.
    platform::Services::Reset();
    ZBAdsManager* m = ZBAdsManager::Instance();
    // The first price is MAX's, the second AdMob's and the third H5's, with -1 for none. Here
    // AdMob's 0.004 beats 0.002 and 0.003.
    EXPECT_EQ(m->GetCustomContentInfo(0.002, 0.004, -1, 0.003, "topon-iv"), Revenue::Admob);
    EXPECT_EQ(m->GetCustomContentInfo(0.005, 0.004, -1, 0.003, ""), Revenue::Max);
    EXPECT_EQ(m->GetCustomContentInfo(-1, -1, 0.01, -1, ""), Revenue::H5);
    // A TopOn unit name without any price does not win, yet the comparator is still asked, which
    // makes this the fourth recorded call.
    EXPECT_EQ(m->GetCustomContentInfo(-1, -1, -1, -1, "topon-iv"), Revenue::Null) << "nothing to show";
    const auto calls = platform::Services::Recorder().CallsOf("comparator");
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].args[0][0], (nlohmann::json{"topon-iv", "topon"})) << "the TopOn unit goes first, unpriced";
    // Prices are multiplied by 1000 on the way to the comparator: 0.004 becomes 4.0.
    EXPECT_DOUBLE_EQ(calls[0].args[0][3][0].get<double>(), 4.0) << "AdMob's price in thousandths";

    // From here the comparator itself fails, so even the one valid price of 0.005 must not produce
    // a winner.
    platform::PriceComparatorOptions failing;
    failing.failures.Set("Compare", "class not found");
    platform::Services::SetPriceComparator(
        std::make_unique<platform::PriceComparatorStandIn>(failing, platform::Services::Recorder()));
    EXPECT_EQ(m->GetCustomContentInfo(0.005, -1, -1, -1, ""), Revenue::Null) << "a failed comparison shows nothing";
    // Takes the failing comparator out again, so that it does not stay in place for later tests.
    platform::Services::Reset();
}

// These texts go into stored keys, so a changed text would look up a different key. The value 8
// reads as NULL, which also pins the numbering: it is not the value of IV8.
TEST(ZBIVADType, MemberNamesAreTheStoredKeyParts) {
    EXPECT_EQ(MemberName(ZBIVADType::Null), "NULL");
    EXPECT_EQ(MemberName(ZBIVADType::IV1), "IV1");
    EXPECT_EQ(MemberName(ZBIVADType::IV8), "IV8");
    EXPECT_EQ(MemberName(static_cast<ZBIVADType>(8)), "NULL");
    EXPECT_EQ(ZBAdsManager::MemberName(Platform::Null), "NULL");
    EXPECT_EQ(ZBAdsManager::MemberName(ZBAdsManager::ZBArraignmentModeType::Review), "Review");
}

}  // namespace
}  // namespace kit
