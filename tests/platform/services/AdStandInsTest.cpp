#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Application.h"
#include "platform/services/AdmobStandIn.h"
#include "platform/services/MaxStandIn.h"
#include "platform/services/PriceComparatorStandIn.h"
#include "platform/services/Services.h"
#include "platform/services/TopOnStandIn.h"

namespace platform {
namespace {

/// What the events said, in order, from whichever thread; and whether any came on the caller's.
class EventLog {
public:
    void Add(std::string what) {
        std::lock_guard lock(mutex_);
        if (std::this_thread::get_id() == main_) onMain_ = true;
        lines_.push_back(std::move(what));
    }
    // Gives back a copy made under the lock, so the caller can compare and iterate it while
    // further events are still being added.
    std::vector<std::string> Lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool AnyOnMainThread() {
        std::lock_guard lock(mutex_);
        return onMain_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    const std::thread::id main_ = std::this_thread::get_id();
    bool onMain_ = false;
};

// A gtest ASSERT cannot be used in a function that returns a value, so a parse error is recorded
// with EXPECT and default settings are returned. The test then fails but runs on.
ServiceSettings Settings(const char* text) {
    std::string error;
    auto settings = ServiceSettings::Parse(text, "", &error);
    EXPECT_TRUE(settings) << error;
    return settings ? *settings : ServiceSettings{};
}

/// Zero latencies so a test only waits for the stand-in's thread to go idle.
constexpr const char* kQuick = R"("defaultUnit": {"loadLatency": 0, "closeDelay": 0, "ecpm": 5})";

// The callbacks hold the log by reference, so it must be alive for as long as an event can still
// arrive. Each line names the unit, which lets several units share one log.
MaxEvents MaxLogging(EventLog& log) {
    MaxEvents e;
    e.loaded = [&](const std::string& u, const MaxAdInfo& i) { log.Add("loaded " + u + " " + i.networkName); };
    e.loadFailed = [&](const std::string& u, const MaxErrorInfo& err) {
        log.Add("load failed " + u + " " + std::to_string(err.code));
    };
    e.displayed = [&](const std::string& u, const MaxAdInfo&) { log.Add("displayed " + u); };
    e.displayFailed = [&](const std::string& u, const MaxErrorInfo& err, const MaxAdInfo&) {
        log.Add("display failed " + u + " " + std::to_string(err.code));
    };
    e.revenuePaid = [&](const std::string& u, const MaxAdInfo& i) {
        // std::to_string prints six decimals, and the revenue of one ad is a thousandth of its
        // ecpm: an ecpm of 5 is logged as "0.005000". The expected lines below depend on this
        // format.
        log.Add("revenue " + u + " " + std::to_string(i.revenue));
    };
    e.receivedReward = [&](const std::string& u, const MaxAdInfo&) { log.Add("reward " + u); };
    e.hidden = [&](const std::string& u, const MaxAdInfo&) { log.Add("hidden " + u); };
    return e;
}

// Covers the fill forms (a word, every nth load, a probability with a seed) and then entries that
// must be refused.
TEST(AdUnitScript, ReadsEveryFillFormAndRefusesBadEntries) {
    std::string error;
    auto max = MaxOptions::FromSettings(Settings(R"({"max": {
        "units": {"a": {"fill": "never"}, "b": {"fill": {"every": 3}},
                  "c": {"fill": {"probability": 0.5, "seed": 9}, "showFailures": -1, "network": "N"}},
        "defaultUnit": {"ecpm": 20}}})"),
                                        &error);
    ASSERT_TRUE(max) << error;
    EXPECT_EQ(max->scripts.Of("a").fill, AdUnitScript::Fill::Never);
    EXPECT_EQ(max->scripts.Of("b").every, 3);
    EXPECT_EQ(max->scripts.Of("c").seed, 9u);
    EXPECT_EQ(max->scripts.Of("c").network, "N");
    // "other" is not listed under units, so it gets the default unit's script: an ecpm of 20 is 20
    // / 1000 = 0.02 per ad.
    EXPECT_DOUBLE_EQ(max->scripts.Of("other").revenue(), 0.02);

    // Each text is valid JSON with one thing wrong for MAX: an unknown fill word, a period below
    // 1, a probability above 1, a negative latency, an unknown key, units as an array, and an ecpm
    // that is not a number.
    const char* bad[] = {
        R"({"max": {"units": {"a": {"fill": "sometimes"}}}})",
        R"({"max": {"units": {"a": {"fill": {"every": 0}}}}})",
        R"({"max": {"units": {"a": {"fill": {"probability": 2}}}}})",
        R"({"max": {"units": {"a": {"loadLatency": -1}}}})",
        R"({"max": {"units": {"a": {"colour": "red"}}}})",
        R"({"max": {"units": ["a"]}})",
        R"({"max": {"defaultUnit": {"ecpm": "high"}}})",
    };
    for (const char* text : bad) {
        // Cleared on each round, so that a message left by the entry before cannot satisfy the
        // search for "max." below. That search checks that the error says where in the settings
        // the bad value is.
        error.clear();
        EXPECT_FALSE(MaxOptions::FromSettings(Settings(text), &error)) << text;
        EXPECT_NE(error.find("max."), std::string::npos) << error;
    }
}

TEST(AdUnitScript, FillsAndShowFailuresFollowTheScript) {
    // Builds a new ScriptedUnit on each call, so the load count and the random sequence start
    // afresh. Without that, the comparison of two runs with the same seed would mean nothing.
    auto fills = [](AdUnitScript s, int n) {
        ScriptedUnit u(std::move(s));
        std::string out;
        for (int i = 0; i < n; ++i) out += u.NextLoadFills() ? 'F' : '-';
        return out;
    };
    AdUnitScript every;
    every.fill = AdUnitScript::Fill::EveryNth;
    every.every = 3;
    // With a period of 3, loads 3 and 6 of the seven fill; the count starts at the first load,
    // which does not fill.
    EXPECT_EQ(fills(every, 7), "--F--F-");
    AdUnitScript never;
    never.fill = AdUnitScript::Fill::Never;
    EXPECT_EQ(fills(never, 3), "---");
    AdUnitScript coin;
    coin.fill = AdUnitScript::Fill::Probability;
    coin.probability = 0.5;
    coin.seed = 42;
    // With 64 draws at one half, a run of a single outcome is practically impossible, and the
    // fixed seed keeps the result from changing between runs.
    const std::string first = fills(coin, 64);
    EXPECT_EQ(fills(coin, 64), first) << "the same seed gives the same loads";
    EXPECT_NE(first.find('F'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);

    AdUnitScript failing;
    failing.showFailures = 2;
    // The failures are used up one by one inside the unit, so the same object has to be asked
    // three times: fail, fail, then success.
    ScriptedUnit u(failing);
    EXPECT_TRUE(u.NextShowFails());
    EXPECT_TRUE(u.NextShowFails());
    EXPECT_FALSE(u.NextShowFails());
}

TEST(MaxStandIn, LoadsAndShowsWithEventsFromItsOwnThread) {
    CallRecorder recorder;
    // kQuick is a bare "defaultUnit" member without outer braces, so it is spliced between the
    // other members of "max" and the commas around it come from the neighbouring pieces.
    auto options = MaxOptions::FromSettings(Settings((std::string(R"({"max": {"initLatency": 0, )") + kQuick +
                                                      R"(, "units": {"none": {"fill": "never"}}}})")
                                                         .c_str()),
                                            nullptr);
    ASSERT_TRUE(options);
    MaxStandIn max(*options, recorder);
    EventLog log;
    max.SetEvents(MaxAdFormat::Rewarded, MaxLogging(log));
    max.InitializeSdk([&] { log.Add("initialised"); });
    // Both loads are requested without waiting for the initialisation to finish; the expected log
    // still has "initialised" first.
    max.LoadAd(MaxAdFormat::Rewarded, "rv");
    max.LoadAd(MaxAdFormat::Rewarded, "none");
    max.WaitIdle();
    EXPECT_TRUE(max.IsInitialized());
    EXPECT_TRUE(max.IsAdReady(MaxAdFormat::Rewarded, "rv"));
    EXPECT_FALSE(max.IsAdReady(MaxAdFormat::Rewarded, "none"));

    // The ad is taken by the call itself: it is no longer ready before any WaitIdle. The second
    // show therefore has nothing to show and ends in a display failure, which is logged after the
    // first show's events.
    max.ShowAd(MaxAdFormat::Rewarded, "rv");
    EXPECT_FALSE(max.IsAdReady(MaxAdFormat::Rewarded, "rv")) << "a shown ad is used up";
    max.ShowAd(MaxAdFormat::Rewarded, "rv");
    max.WaitIdle();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"initialised", "loaded rv StandInNetwork", "load failed none 204",
                                                     "displayed rv", "revenue rv 0.005000", "reward rv", "hidden rv",
                                                     "display failed rv -23"}));
    EXPECT_FALSE(log.AnyOnMainThread());
    EXPECT_EQ(recorder.Count("max", "ShowAd"), 2u);
    // Arguments are recorded as a JSON array, with the format by its name. The index counts
    // recorded calls to "max" from the start of the test, so a recorded call inserted earlier
    // would shift it.
    EXPECT_EQ(recorder.CallsOf("max")[2].args, (nlohmann::json{"REWARDED", "rv"}));
}

TEST(MaxStandIn, ScriptsLateRewardsLateRevenueAndFailedShows) {
    CallRecorder recorder;
    // "fail" makes one LoadAd call fail, whichever unit it is for. The first load of "late" takes
    // it and reports 204, the same code as a load without fill, and the next load of "late"
    // succeeds.
    auto options = MaxOptions::FromSettings(
        Settings(R"({"max": {"defaultUnit": {"loadLatency": 0, "closeDelay": 0},
                     "units": {"late": {"loadLatency": 0, "closeDelay": 0, "rewardAfterClose": true, "revenueAfterClose": true},
                               "broken": {"loadLatency": 0, "showFailures": 1},
                               "stingy": {"loadLatency": 0, "closeDelay": 0, "reward": false}},
                     "fail": {"LoadAd": {"message": "offline", "times": 1}}}})"),
        nullptr);
    ASSERT_TRUE(options);
    MaxStandIn max(*options, recorder);
    EventLog log;
    max.SetEvents(MaxAdFormat::Rewarded, MaxLogging(log));
    max.LoadAd(MaxAdFormat::Rewarded, "late");  // the injected failure
    max.WaitIdle();
    for (const char* unit : {"late", "broken", "stingy"}) max.LoadAd(MaxAdFormat::Rewarded, unit);
    max.WaitIdle();
    // Waits after each show, so the events of one unit are complete before the next unit's begin
    // and the expected order is fixed.
    for (const char* unit : {"late", "broken", "stingy"}) {
        max.ShowAd(MaxAdFormat::Rewarded, unit);
        max.WaitIdle();
    }
    // "late" gets its reward and revenue after "hidden", "broken" fails without ever being
    // displayed, and "stingy" pays revenue but gives no reward. No ecpm is set here, so 0.010000
    // comes from the default ecpm.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"load failed late 204", "loaded late StandInNetwork",
                                        "loaded broken StandInNetwork", "loaded stingy StandInNetwork",
                                        "displayed late", "hidden late", "reward late", "revenue late 0.010000",
                                        "display failed broken -23", "displayed stingy", "revenue stingy 0.010000",
                                        "hidden stingy"}));
    EXPECT_FALSE(max.IsAdReady(MaxAdFormat::Rewarded, "broken")) << "a failed show uses the ad up";
}

// Creating a banner is enough to load it, with no LoadAd and no InitializeSdk. The single
// ShowBanner gives a single revenue line, and there is no "displayed" or "hidden" for a banner.
TEST(MaxStandIn, BannersMoveShowAndPayPerShow) {
    CallRecorder recorder;
    MaxOptions options;
    options.scripts.defaultUnit.loadLatency = 0;
    MaxStandIn max(options, recorder);
    EventLog log;
    max.SetEvents(MaxAdFormat::Banner, MaxLogging(log));
    max.CreateBanner("b", 7);
    max.WaitIdle();
    max.UpdateBannerPosition("b", 1);
    max.ShowBanner("b");
    max.WaitIdle();
    // ASSERT rather than EXPECT, because the next checks dereference the result, which is empty
    // when there is no such banner.
    ASSERT_TRUE(max.Banner("b"));
    EXPECT_TRUE(max.Banner("b")->shown);
    EXPECT_EQ(max.Banner("b")->position, 1);
    // Takes effect within the call: the banner is gone without a WaitIdle, and the log gains no
    // line for it.
    max.DestroyBanner("b");
    EXPECT_FALSE(max.Banner("b"));
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"loaded b StandInNetwork", "revenue b 0.010000"}));
}

// These events belong to one ad object, so the lines carry no unit name. The value is in
// millionths of the currency: 0.005 is logged as 5000.
AdmobAdEvents AdmobLogging(EventLog& log) {
    AdmobAdEvents e;
    e.paid = [&](const AdmobAdValue& v) { log.Add("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode); };
    e.impressionRecorded = [&] { log.Add("impression"); };
    e.fullScreenContentOpened = [&] { log.Add("opened"); };
    e.fullScreenContentClosed = [&] { log.Add("closed"); };
    e.fullScreenContentFailed = [&](const AdmobError& err) { log.Add("failed " + std::to_string(err.code)); };
    return e;
}

TEST(AdmobStandIn, LoadsAnAdThatShowsOnceWithItsReward) {
    CallRecorder recorder;
    auto options = AdmobOptions::FromSettings(
        Settings((std::string(R"({"admob": {"initLatency": 0, )") + kQuick + R"(, "units": {"none": {"fill": "never"}}}})").c_str()),
        nullptr);
    ASSERT_TRUE(options);
    AdmobStandIn admob(*options, recorder);
    EventLog log;
    std::shared_ptr<IAdmobAd> ad;
    std::mutex adMutex;
    admob.Initialize([&] { log.Add("initialised"); });
    admob.Load(AdmobFormat::Rewarded, "rv", [&](std::shared_ptr<IAdmobAd> a, std::optional<AdmobError> err) {
        log.Add(a && !err ? "loaded" : "load error");
        std::lock_guard lock(adMutex);
        ad = a;
    });
    admob.Load(AdmobFormat::Rewarded, "none", [&](std::shared_ptr<IAdmobAd> a, std::optional<AdmobError> err) {
        log.Add(!a && err ? "no fill " + std::to_string(err->code) : "?");
    });
    admob.WaitIdle();
    ASSERT_TRUE(ad);
    // An ecpm of 5 is 0.005 per ad, which is 5000 micros.
    EXPECT_EQ(ad->ReadEcpmMicros(), 5000);
    const auto response = nlohmann::json::parse(ad->GetResponseInfo().ToString());
    EXPECT_EQ(response["loadedAdapter"]["credentials"]["placementId"], "standin-placement");
    EXPECT_EQ(ad->GetResponseInfo().loadedAdapter.adSourceName, "StandInNetwork");

    // Set between the load and the show, because the events logged here start with Show.
    ad->SetEvents(AdmobLogging(log));
    EXPECT_TRUE(ad->CanShowAd());
    ad->Show([&] { log.Add("reward"); });
    EXPECT_FALSE(ad->CanShowAd());
    // The ad was used up by the first Show, so this one ends in "failed 1" and its reward callback
    // is not run: "second reward" must not turn up in the log.
    ad->Show([&] { log.Add("second reward"); });
    admob.WaitIdle();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"initialised", "loaded", "no fill 3", "opened", "impression",
                                                     "paid 5000 USD", "reward", "closed", "failed 1"}));
    EXPECT_FALSE(log.AnyOnMainThread());
}

TEST(AdmobStandIn, MinimisingTheAppClosesTheAdWithoutItsReward) {
    CallRecorder recorder;
    AdmobOptions options;
    // ReadEcpmMicros then answers -1 instead of a price. The paid event is not affected and still
    // reports 10000 micros, from the default ecpm.
    options.ecpmReadable = false;
    options.scripts.defaultUnit.loadLatency = 0;
    options.scripts.defaultUnit.closeDelay = 2;  // long enough for the minimising to come first
    AdmobStandIn admob(options, recorder);
    EventLog log;
    std::shared_ptr<IAdmobAd> ad;
    admob.SetAppStateListener([&](bool foreground) { log.Add(foreground ? "foreground" : "background"); });
    admob.Load(AdmobFormat::Rewarded, "rv", [&](std::shared_ptr<IAdmobAd> a, std::optional<AdmobError>) { ad = a; });
    admob.WaitIdle();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->ReadEcpmMicros(), -1);
    ad->SetEvents(AdmobLogging(log));
    ad->Show([&] { log.Add("reward"); });
    // The application's focus is the app going to the background and back.
    Application::SetFocus(false);
    // Focus is lost and regained at once, well within the two seconds of the close delay. The ad
    // is closed by the loss, after "background" is reported, and coming back does not bring it
    // back.
    Application::SetFocus(true);
    admob.WaitIdle();  // also past the close the show had planned
    // There is no "reward", and a single "closed" although the wait ran past the planned close: a
    // close that still fired would add a second one.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"opened", "impression", "paid 10000 USD", "background", "closed",
                                                     "foreground"}));
    // The client reports changes: the same state twice in a row is one event.
    admob.SendAppToBackground();
    // The app is already in the background here, so this adds no line, and neither does
    // SendAppToForeground after the focus has come back. Four calls give two lines, which makes 6
    // + 2 = 8 in all.
    Application::SetFocus(false);
    Application::SetFocus(true);
    admob.SendAppToForeground();
    admob.WaitIdle();
    const auto lines = log.Lines();
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), (std::vector<std::string>{"background", "foreground"}));
    EXPECT_EQ(lines.size(), 8u);
    // One change came from the focus and one from the direct call, and both are counted under this
    // name; the repeated one is not.
    EXPECT_EQ(recorder.Count("admob", "SendAppToBackground"), 2u);
}

TEST(TopOnStandIn, KeepsItsAutomaticUnitsLoadedAndAnswersTheirState) {
    CallRecorder recorder;
    auto options = TopOnOptions::FromSettings(
        Settings(R"({"topon": {"reloadDelay": 0, "defaultUnit": {"loadLatency": 0, "closeDelay": 0, "networkFirmId": 6},
                     "units": {"empty": {"fill": "never", "loadLatency": 0}}}})"),
        nullptr);
    ASSERT_TRUE(options);
    TopOnStandIn topOn(*options, recorder);
    EventLog log;
    TopOnEvents events;
    events.loaded = [&](const std::string& u, const TopOnAdInfo& i) { log.Add("loaded " + u + " " + std::to_string(i.networkFirmId)); };
    events.loadFailed = [&](const std::string& u, const std::string& code, const std::string&, const TopOnAdInfo&) {
        log.Add("load failed " + u + " " + code);
    };
    events.shown = [&](const std::string& u, const TopOnAdInfo&) { log.Add("started " + u); };
    events.reward = [&](const std::string& u, const TopOnAdInfo&) { log.Add("reward " + u); };
    events.closed = [&](const std::string& u, const TopOnAdInfo&) { log.Add("closed " + u); };
    events.showFailed = [&](const std::string& u, const std::string&, const std::string&, const TopOnAdInfo&) {
        log.Add("show failed " + u);
    };
    topOn.SetEvents(TopOnFormat::RewardedVideo, events);
    // Units may be added before Init: they are remembered but stay unloaded until Init starts
    // their loads.
    topOn.AddAutoLoadUnits(TopOnFormat::RewardedVideo, {"rv", "empty"});
    topOn.WaitIdle();
    EXPECT_EQ(nlohmann::json::parse(topOn.CheckAutoAdStatus(TopOnFormat::RewardedVideo, "rv"))["isReady"], false)
        << "nothing loads before Init";

    topOn.Init("app", "key");
    topOn.WaitIdle();
    // The status is JSON text, parsed here to reach the ad's fields. The firm id comes from the
    // script, and the revenue of 0.01 from the default ecpm.
    const auto state = nlohmann::json::parse(topOn.CheckAutoAdStatus(TopOnFormat::RewardedVideo, "rv"));
    EXPECT_EQ(state["isReady"], true);
    EXPECT_EQ(state["adInfo"]["network_firm_id"], 6);
    EXPECT_DOUBLE_EQ(state["adInfo"]["publisher_revenue"].get<double>(), 0.01);
    EXPECT_DOUBLE_EQ(topOn.ReadyRevenue("rv"), 0.01);
    // -1 stands for no loaded ad, which keeps it apart from an ad that earns nothing.
    EXPECT_DOUBLE_EQ(topOn.ReadyRevenue("empty"), -1);

    topOn.ShowAutoAd(TopOnFormat::RewardedVideo, "rv");
    topOn.WaitIdle();
    topOn.ShowAutoAd(TopOnFormat::RewardedVideo, "empty");  // also tries its load again
    topOn.WaitIdle();
    // The failure of "empty" comes ahead of "rv" although "rv" was added first, so loads do not
    // follow the order of the list. The second "loaded rv 6" is the automatic reload after the
    // close, and showing "empty" first retries its load, then reports the failed show.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"load failed empty 4001", "loaded rv 6", "started rv", "reward rv",
                                                     "closed rv", "loaded rv 6", "load failed empty 4001",
                                                     "show failed empty"}));
    EXPECT_EQ(nlohmann::json::parse(topOn.CheckAutoAdStatus(TopOnFormat::RewardedVideo, "rv"))["isReady"], true)
        << "loaded again after the close";
    EXPECT_FALSE(log.AnyOnMainThread());
}

// What the kit lab draws: each network's rewarded ad on screen with its time
// left, and a viewer closing it early: closed once, without the reward, and
// the close the show had planned changes nothing.
TEST(AdStandIns, ReportTheirFullScreenAdsAndCloseThemEarlyForTheViewer) {
    CallRecorder recorder;
    EventLog log;
    AdUnitScript script;
    script.loadLatency = 0;
    // One second leaves time to look at the ads on screen and close them before the close planned
    // by the show; with 0 they could be gone before the first check.
    script.closeDelay = 1;
    script.ecpm = 20;
    script.network = "Pangle";

    MaxOptions maxOptions;
    maxOptions.initLatency = 0;
    maxOptions.scripts.defaultUnit = script;
    MaxStandIn max(maxOptions, recorder);
    max.SetEvents(MaxAdFormat::Rewarded, MaxLogging(log));
    max.LoadAd(MaxAdFormat::Rewarded, "max-rv");

    AdmobOptions admobOptions;
    admobOptions.scripts.defaultUnit = script;
    AdmobStandIn admob(admobOptions, recorder);
    std::shared_ptr<IAdmobAd> ad;
    admob.Load(AdmobFormat::Rewarded, "admob-rv", [&](std::shared_ptr<IAdmobAd> a, std::optional<AdmobError>) { ad = a; });

    TopOnOptions topOnOptions;
    topOnOptions.scripts.defaultUnit = script;
    TopOnStandIn topOn(topOnOptions, recorder);
    TopOnEvents events;
    events.reward = [&](const std::string& u, const TopOnAdInfo&) { log.Add("reward " + u); };
    events.closed = [&](const std::string& u, const TopOnAdInfo&) { log.Add("closed " + u); };
    topOn.SetEvents(TopOnFormat::RewardedVideo, events);
    // Init comes before the units here, the reverse of the test above; units added afterwards are
    // loaded as well.
    topOn.Init("app", "key");
    topOn.AddAutoLoadUnits(TopOnFormat::RewardedVideo, {"topon-rv"});
    max.WaitIdle();
    admob.WaitIdle();
    topOn.WaitIdle();
    ASSERT_TRUE(ad);
    // A loaded ad does not count as on screen until it is shown.
    EXPECT_TRUE(max.FullScreenAds().empty());

    AdmobAdEvents admobEvents;
    admobEvents.fullScreenContentClosed = [&] { log.Add("closed admob-rv"); };
    ad->SetEvents(admobEvents);
    max.ShowAd(MaxAdFormat::Rewarded, "max-rv");
    ad->Show([&] { log.Add("reward admob-rv"); });
    topOn.ShowAutoAd(TopOnFormat::RewardedVideo, "topon-rv");

    // Read straight after the shows with no WaitIdle between, since waiting would run past the
    // planned closes and leave nothing on screen.
    const std::vector<std::pair<std::string, std::vector<AdOnScreen>>> onScreen = {
        {"max-rv", max.FullScreenAds()}, {"admob-rv", admob.FullScreenAds()}, {"topon-rv", topOn.FullScreenAds()}};
    for (const auto& [unit, ads] : onScreen) {
        ASSERT_EQ(ads.size(), 1u) << unit;
        EXPECT_EQ(ads[0].unit, unit);
        EXPECT_EQ(ads[0].network, "Pangle") << unit;
        EXPECT_DOUBLE_EQ(ads[0].revenue, 0.02) << unit;
        EXPECT_TRUE(ads[0].earnsReward) << unit;
        // The time left counts down from the close delay of 1, so it lies above 0 and at most at
        // 1.
        EXPECT_GT(ads[0].secondsLeft, 0) << unit;
        EXPECT_LE(ads[0].secondsLeft, 1) << unit;
    }
    EXPECT_EQ(max.FullScreenAds()[0].format, "REWARDED");

    max.CloseFullScreenAds();
    admob.CloseFullScreenAds();
    topOn.CloseFullScreenAds();
    max.WaitIdle();  // also past the closes the shows had planned
    admob.WaitIdle();
    topOn.WaitIdle();
    EXPECT_TRUE(max.FullScreenAds().empty());
    EXPECT_TRUE(admob.FullScreenAds().empty());
    EXPECT_TRUE(topOn.FullScreenAds().empty());
    std::vector<std::string> closes;
    // Keeps just the reward and close lines; MAX calls its close "hidden". rfind with position 0
    // tests whether the line starts with the word.
    for (const std::string& line : log.Lines())
        if (line.rfind("reward", 0) == 0 || line.rfind("closed", 0) == 0 || line.rfind("hidden", 0) == 0)
            closes.push_back(line);
    // The three networks report independently, so their relative order is not fixed. Sorting keeps
    // duplicates, so a second close of one ad would still fail the comparison, as would a reward.
    std::sort(closes.begin(), closes.end());
    EXPECT_EQ(closes, (std::vector<std::string>{"closed admob-rv", "closed topon-rv", "hidden max-rv"}));
}

TEST(PriceComparatorStandIn, ChoosesTheHighestPriceAndPricesUnitsByTheirAd) {
    CallRecorder recorder;
    PriceComparatorStandIn comparator({}, recorder);
    // Stands in for TopOn's answer: revenue per ad, or -1 for a unit without one. The comparator
    // has to bring it to the ecpm scale of the other entries, so 0.004 becomes 4.
    comparator.SetUnitRevenue([](const std::string& unit) { return unit == "topon-rv" ? 0.004 : -1; });
    // A price is either a number or the name of a unit to look up. The -1000 entries are networks
    // with nothing to offer and must not win.
    auto entries = [](std::string toponUnit, double max) {
        return std::vector<PriceEntry>{{toponUnit, "topon"}, {max, "max"}, {-1000.0, "max_spare"}, {3.0, "admob"},
                                       {-1000.0, "h5"}};
    };
    // 4 from the lookup beats 2 from max and 3 from admob; compared unscaled, 0.004 would lose. In
    // the next line "other" has no ad, so admob's 3 wins.
    EXPECT_EQ(comparator.Compare(entries("topon-rv", 2)).ValueOr(""), "topon");
    EXPECT_EQ(comparator.Compare(entries("other", 2)).ValueOr(""), "admob");
    EXPECT_EQ(comparator.Compare(entries("other", 3)).ValueOr(""), "max") << "the first of equal prices";
    EXPECT_FALSE(comparator.Compare({{-1000.0, "max"}, {std::string(), "topon"}}).ok()) << "nothing to show";
    EXPECT_EQ(recorder.Count("comparator", "Compare"), 4u);
    // The first entry of the first argument is recorded as it was passed, with the unit's name and
    // not the price looked up for it.
    EXPECT_EQ(recorder.CallsOf("comparator")[0].args[0][0], (nlohmann::json{"topon-rv", "topon"}));

    PriceComparatorOptions fixed;
    // A fixed winner overrides the prices: "h5" is returned although its entry is -1000. The
    // injected failure goes first and is used up by one call.
    fixed.winner = "h5";
    fixed.failures.Set("Compare", "class not found", 1);
    PriceComparatorStandIn scripted(fixed, recorder);
    EXPECT_EQ(scripted.Compare(entries("x", 1)).error, "class not found");
    EXPECT_EQ(scripted.Compare(entries("x", 1)).ValueOr(""), "h5");
}

TEST(Services, InstallsTheAdNetworksAndPricesTopOnThroughItsClient) {
    // The installed services are global to the process, so whatever an earlier test left is
    // dropped first.
    Services::Reset();
    std::string error;
    ASSERT_TRUE(Services::Install(Settings(R"({"topon": {"defaultUnit": {"loadLatency": 0, "ecpm": 8}},
                                              "comparator": {}, "max": {}, "admob": {}})"),
                                  &error))
        << error;
    Services::TopOn().Init("app", "key");
    Services::TopOn().AddAutoLoadUnits(TopOnFormat::Interstitial, {"topon-iv"});
    dynamic_cast<TopOnStandIn&>(Services::TopOn()).WaitIdle();
    // No SetUnitRevenue is called here: Install has connected the comparator to TopOn. An ecpm of
    // 8 is 0.008 per ad, priced as 8 again, which beats 7.
    const auto winner = Services::PriceComparator().Compare({{std::string("topon-iv"), "topon"}, {7.0, "max"}});
    EXPECT_EQ(winner.ValueOr(""), "topon");
    // A bare number is none of the fill forms, so Install refuses the settings and names the place
    // in the error.
    EXPECT_FALSE(Services::Install(Settings(R"({"max": {"units": {"a": {"fill": 3}}}})"), &error));
    EXPECT_NE(error.find("max.units"), std::string::npos) << error;
    Services::Reset();
}

}  // namespace
}  // namespace platform
