#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "AdmobStandInFixture.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBSplashAd.h"
#include "kit/core/ZBEasySaveManager.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"

namespace kit {
namespace {

using S = ZBInnerStaticSting;
using SplashType = ZBSplashAd::SplashType;

/// The policy against a scripted app-open unit: ready from `readyAt` game
/// seconds on (never while empty); shows and loads are recorded.
class ZBSplashAdTest : public AdmobStandInTest {
protected:
    std::optional<double> readyAt;
    int loads = 0;
    std::vector<SplashType> shows;
    int callbacks = 0;
    double callbackAt = -1;

    void SetUp() override {
        AdmobStandInTest::SetUp();
        ZBSplashAd::appOpenUnit = {[this] { ++loads; },
                                   [this] { return readyAt && platform::Time::unscaledTime() >= *readyAt; },
                                   [this](SplashType t) { shows.push_back(t); }};
    }
    void TearDown() override {
        ZBSplashAd::appOpenUnit = {};
        platform::Time::set_timeScale(1);
        AdmobStandInTest::TearDown();
    }
    ZBSplashAd* Splash() { return ZBSplashAd::Instance(); }
    void Start() {
        Splash()->InitSplash([this] {
            ++callbacks;
            callbackAt = platform::Time::unscaledTime();
        });
    }
    void NotFirstLaunch() { ZBEasySaveManager::Instance()->SaveSimpleDataInt(ZBSplashAd::FirstLaunchSwitchKey, 1); }
    /// Frames of 1/60 s until `seconds` of unscaled time have passed.
    void Run(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    /// The outcome events tracked, in order.
    std::vector<std::string> Outcomes() {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.name == S::EventSplashShown || e.name == S::EventSplashSkipped || e.name == S::EventSplashNotReady)
                out.push_back(e.name);
        return out;
    }
};

struct ColdCase {
    const char* name;
    bool firstLaunch;
    const char* firstSwitch;  // null: the default
    const char* coldSwitch;
    const char* timeout;
    std::optional<double> readyAt;
    float timeScale;
    // Expected:
    double decidedBy;  // unscaled seconds
    bool shown;
    const char* outcome;
    int loads;
};

class ZBSplashAdCold : public ZBSplashAdTest, public ::testing::WithParamInterface<ColdCase> {};

TEST_P(ZBSplashAdCold, DecidesOnceReadyOrTimedOut) {
    const ColdCase& c = GetParam();
    InstallAdmob();
    if (!c.firstLaunch) NotFirstLaunch();
    if (c.firstSwitch) remote[ZBSplashAd::FirstLaunchSwitchKey] = c.firstSwitch;
    if (c.coldSwitch) remote[ZBSplashAd::ColdStartSwitchKey] = c.coldSwitch;
    if (c.timeout) remote[ZBSplashAd::LoadTimeoutKey] = c.timeout;
    readyAt = c.readyAt;
    platform::Time::set_timeScale(c.timeScale);
    Start();
    Run(c.decidedBy - 0.1);
    if (c.decidedBy >= 0.1) {
        EXPECT_EQ(Events(S::EventSplashCheck), 0) << "decided too early";
    }
    Run(0.2);
    EXPECT_EQ(Events(S::EventSplashCheck), 1);
    EXPECT_EQ(Outcomes(), std::vector<std::string>{c.outcome});
    EXPECT_EQ(shows.size(), c.shown ? 1u : 0u);
    if (c.shown) {
        EXPECT_EQ(shows[0], SplashType::Cold);
    }
    EXPECT_EQ(Events(S::EventSplashShowCall), c.shown ? 1 : 0);
    // A shown splash leaves the start to its close; otherwise the game starts now.
    EXPECT_EQ(callbacks, c.shown ? 0 : 1);
    EXPECT_EQ(loads, c.loads);
    EXPECT_EQ(ZBEasySaveManager::Instance()->LoadSimpleDataInt(ZBSplashAd::FirstLaunchSwitchKey, 0), 1);
    Run(10);
    EXPECT_EQ(Events(S::EventSplashCheck), 1) << "one cold decision";
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ZBSplashAdCold,
    ::testing::Values(
        ColdCase{"FirstLaunchDefaultSkips", true, nullptr, nullptr, nullptr, 2.0, 1, 2, false, S::EventSplashSkipped, 1},
        ColdCase{"FirstLaunchSwitchOnShows", true, "on", "off", nullptr, 2.0, 1, 2, true, S::EventSplashShown, 1},
        ColdCase{"ColdReadyAfterTwoSeconds", false, nullptr, nullptr, nullptr, 2.0, 1, 2, true, S::EventSplashShown, 1},
        ColdCase{"ColdNoAdByTheTimeout", false, nullptr, nullptr, nullptr, std::nullopt, 1, 5, false,
                 S::EventSplashNotReady, 2},
        ColdCase{"ColdSwitchOff", false, nullptr, "off", nullptr, 0.5, 1, 0.5, false, S::EventSplashSkipped, 1},
        ColdCase{"TimeoutZeroDecidesAtOnce", false, nullptr, nullptr, "0", std::nullopt, 1, 0, false,
                 S::EventSplashNotReady, 2},
        ColdCase{"NegativeTimeoutIsNoWait", false, nullptr, nullptr, "-3", std::nullopt, 1, 0, false,
                 S::EventSplashNotReady, 2},
        ColdCase{"TimeStandingStillStillTimesOut", false, nullptr, nullptr, nullptr, std::nullopt, 0, 5, false,
                 S::EventSplashNotReady, 2}),
    [](const ::testing::TestParamInfo<ColdCase>& info) { return std::string(info.param.name); });

/// After a cold start that found no ad: the hot-start decisions.
class ZBSplashAdHot : public ZBSplashAdTest {
protected:
    void ColdStartDone() {
        InstallAdmob();
        NotFirstLaunch();
        remote[ZBSplashAd::LoadTimeoutKey] = "0";
        Start();
        ASSERT_EQ(callbacks, 1);
        events.clear();
        loads = 0;
    }
    /// The first app-state event (dropped), then an absence of `seconds`.
    void Away(double seconds, bool dropFirst = true) {
        if (dropFirst) Splash()->OnAppStateChanged(true);
        Splash()->OnAppStateChanged(false);
        Run(seconds);
        Splash()->OnAppStateChanged(true);
    }
};

TEST_F(ZBSplashAdHot, AbsenceDecides) {
    struct Case {
        double away;
        bool ready;
        const char* hotSwitch;
        const char* outcome;
        bool shown;
    };
    const Case cases[] = {
        {20, true, nullptr, S::EventSplashSkipped, false},
        {40, true, nullptr, S::EventSplashShown, true},
        {40, false, nullptr, S::EventSplashNotReady, false},
        {40, true, "off", S::EventSplashSkipped, false},
    };
    ColdStartDone();
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        events.clear();
        shows.clear();
        loads = 0;
        readyAt = c.ready ? std::optional<double>(0) : std::nullopt;
        if (c.hotSwitch) remote[ZBSplashAd::HotStartSwitchKey] = c.hotSwitch;
        else remote.erase(ZBSplashAd::HotStartSwitchKey);
        Away(c.away, first);
        first = false;
        EXPECT_EQ(Events(S::EventSplashCheck), 1);
        EXPECT_EQ(Outcomes(), std::vector<std::string>{c.outcome});
        EXPECT_EQ(shows, c.shown ? std::vector<SplashType>{SplashType::Hot} : std::vector<SplashType>{});
        EXPECT_EQ(loads, c.outcome == std::string(S::EventSplashNotReady) ? 1 : 0);
    }
    EXPECT_EQ(callbacks, 1) << "hot starts never call the start-up callback";
}

TEST_F(ZBSplashAdHot, NothingWhileAnotherAdHoldsTheFocus) {
    ColdStartDone();
    readyAt = 0;
    ZBAdsManager::Instance()->PauseGame();  // an interstitial took the screen
    Away(40);
    EXPECT_EQ(EventNames(), std::vector<std::string>{S::EventSplashCheck});
    EXPECT_TRUE(shows.empty());
    ZBAdsManager::Instance()->ResumeGame();
    Away(40, false);
    EXPECT_EQ(shows, std::vector<SplashType>{SplashType::Hot});
    // A return while that app-open ad is up: no second one, and no load that
    // would take it down.
    bool appOpenUp = true;
    ZBSplashAd::appOpenUnit.IsOnScreen = [&appOpenUp] { return appOpenUp; };
    readyAt.reset();
    loads = 0;
    Away(40, false);
    EXPECT_EQ(shows.size(), 1u);
    EXPECT_EQ(loads, 0);
    appOpenUp = false;
    Away(40, false);
    EXPECT_EQ(loads, 1) << "not ready at a return once it closed: loads again";
}

// The game showed an ad of its own while the cold start waited for the
// app-open ad: the game starts, nothing covers its ad.
TEST_F(ZBSplashAdTest, AColdStartDuringAnotherAdShowsNothing) {
    InstallAdmob();
    NotFirstLaunch();
    readyAt = 1.0;
    Start();
    ZBAdsManager::Instance()->PauseGame();
    Run(1.5);
    EXPECT_TRUE(shows.empty());
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Outcomes(), std::vector<std::string>{S::EventSplashSkipped});
    ZBAdsManager::Instance()->ResumeGame();
}

TEST_F(ZBSplashAdHot, AReturnWhoseLeavingWasMissedIsNoAbsence) {
    ColdStartDone();
    readyAt = 0;
    // The first event dropped is the background one: the return has no known absence.
    Splash()->OnAppStateChanged(false);
    Run(40);
    Splash()->OnAppStateChanged(true);
    EXPECT_EQ(Outcomes(), std::vector<std::string>{S::EventSplashSkipped});
    // Shown after a real absence; a second return with no leave between is none.
    Away(40, false);
    Run(40);
    Splash()->OnAppStateChanged(true);
    EXPECT_EQ(shows.size(), 1u);
    EXPECT_EQ(Outcomes(), (std::vector<std::string>{S::EventSplashSkipped, S::EventSplashShown, S::EventSplashSkipped}));
}

TEST_F(ZBSplashAdHot, TheAppsFocusReachesThePolicyOnTheMainThread) {
    ColdStartDone();
    readyAt = 0;
    admob->SendAppToForeground();  // the first event: dropped
    // The application losing its focus and regaining it (the window, a script step).
    platform::Application::SetFocus(false);
    admob->WaitIdle();
    EXPECT_TRUE(Splash()->skipFirstAppState) << "nothing before the main thread runs it";
    Run(40);
    platform::Application::SetFocus(true);
    admob->WaitIdle();
    Frames(1);
    EXPECT_EQ(shows, std::vector<SplashType>{SplashType::Hot});
    EXPECT_FALSE(eventOffMainThread);
}

}  // namespace
}  // namespace kit
