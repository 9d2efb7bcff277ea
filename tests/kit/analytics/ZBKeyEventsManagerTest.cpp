/*
 * Drives the key-event rules from remote config through to the recorded thinkingdata and adjust
 * calls. Each LogEvents call passes an ad type and a revenue. An impression adds to a rule's count
 * when its type is listed in the rule and its eCPM reaches the rule's floor, and the event goes
 * out when the count reaches IPU. Impressions logged while no usable rules exist are kept in
 * storage, where ReadAdsData finds them.
 */
#include "kit/analytics/ZBKeyEventsManager.h"

#include "kit/analytics/AnalyticsFixture.h"
#include "kit/analytics/ZBAdjustManager.h"

namespace kittest {

using kit::ZBKeyEventsManager;

class ZBKeyEventsManagerTest : public AnalyticsTest {
protected:
    // The rules text is dumped a second time so that it sits in the config as a quoted JSON
    // string, not as a nested array. Remote config must be ready before Adjust is initialised and
    // impressions are logged. A failed ASSERT here leaves only this helper, not the calling test.
    void Ready(const std::string& rules) {
        Install(R"({"remoteconfig": {"latency": 0, "values": {"key_event_rules": )" + nlohmann::json(rules).dump() +
                R"(}}, "firebase": {"latency": 0}, "adjust": {"latency": 0}})");
        kit::ZBAnalyticsManager::Instance()->InitializeSdk();
        ASSERT_TRUE(Until([&] { return kit::ZBAnalyticsManager::Instance()->remoteConfigReady; }));
        kit::ZBAdjustManager::Instance()->InnerInitAdjust();
    }
    std::size_t Fired(const std::string& name) {
        auto n = Names("thinkingdata", "Track");
        return static_cast<std::size_t>(std::count(n.begin(), n.end(), name));
    }
};

TEST_F(ZBKeyEventsManagerTest, TheThirdMatchingImpressionFiresOncePerInstall) {
    Ready(R"([{"Name":"N","IPU":3,"ECPM":0,"AdType":[1,2],"adjust_token":"tokN"},
              {"Name":"E","IPU":1,"ECPM":5,"AdType":[3],"adjust_token":"tokE"}])");
    auto* k = ZBKeyEventsManager::Instance();
    k->LogEvents(1, 0.01);
    k->LogEvents(3, 0.004);  // banner at eCPM 4: counts for neither rule
    k->LogEvents(2, 0.01);
    EXPECT_EQ(Fired("key_event_N"), 0u);
    // Third match for N: types 1, 2 and 2 have counted, while the banner has not.
    k->LogEvents(2, 0.01);
    EXPECT_EQ(Fired("key_event_N"), 1u);
    k->LogEvents(1, 0.01);
    EXPECT_EQ(Fired("key_event_N"), 1u);
    // Counting goes on after the event has fired: impressions of types 1, 2, 2 and 1 make 4, yet
    // the event stays at one.
    EXPECT_EQ(k->GetAdsCount("key_event_N"), 4);
    // Revenue 0.006 is eCPM 6, above E's floor of 5, and with IPU 1 a single match is enough to
    // fire.
    k->LogEvents(3, 0.006);
    EXPECT_EQ(Fired("key_event_E"), 1u);
    EXPECT_EQ(Names("adjust", "TrackEvent"), (std::vector<std::string>{"tokN", "tokE"}));
}

TEST_F(ZBKeyEventsManagerTest, ImpressionsBeforeTheRulesWaitAndAreEvaluatedAfterTheNewOne) {
    // No remote config values are installed, so both impressions have no rules to be checked
    // against.
    Install(R"({"firebase": {"latency": 0}})");
    auto* k = ZBKeyEventsManager::Instance();
    k->LogEvents(1, 0.5);
    k->LogEvents(6, 0.5);
    ASSERT_TRUE(k->ReadAdsData());
    EXPECT_EQ(k->ReadAdsData()->size(), 2u);

    // Rebuilds the world and the dispatcher as a new session would, while the stored impressions
    // stay. The two pending ones plus the new one reach IPU 3, and the stored list is then gone.
    platform::World::Get().Reset();
    kit::Loom::ResetForTests();
    kit::Loom::Initialize();
    Ready(R"([{"Name":"N","IPU":3,"AdType":[1,6]}])");
    ZBKeyEventsManager::Instance()->LogEvents(1, 0.5);
    EXPECT_EQ(Fired("key_event_N"), 1u);
    EXPECT_FALSE(ZBKeyEventsManager::Instance()->ReadAdsData());
}

TEST_F(ZBKeyEventsManagerTest, UnreadableRulesKeepImpressionsPending) {
    // IPU is text where a number is expected, so the rules cannot be used and the impression must
    // be kept for later.
    Ready(R"([{"Name":"N","IPU":"three"}])");
    auto* k = ZBKeyEventsManager::Instance();
    k->LogEvents(1, 0.5);
    EXPECT_TRUE(k->adDataList.empty());
    EXPECT_EQ(k->ReadAdsData()->size(), 1u);
}

}  // namespace kittest
