// The kit lab's ad steps end to end: the built executable, headless, with a
// script and a services settings file; its summary lists every show request.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "app/kit-lab/KitLabRun.h"

namespace {

class KitAdsRunTest : public kitlabtest::KitLabRun {
protected:
    /// The summary of a headless run of `script` against `services`; null (and failures) when it did not end well.
    nlohmann::json Headless(const std::string& script, const std::string& services) {
        auto r = Run({"--headless", "--script", script, "--save-dir", dir_ / "save", "--services", services});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        nlohmann::json summary = apptest::LastLine(r.out);
        EXPECT_TRUE(summary.is_object()) << r.out;
        return r.exitCode == 0 && summary.is_object() ? summary : nlohmann::json();
    }
};

TEST_F(KitAdsRunTest, EveryShowRequestIsAnsweredOnceAndListedWithItsCallbacks) {
    const std::string script = Write("script.json", R"([
        {"at": 0, "call": "InitializeSdk"},
        {"at": 1, "call": "IsRewardedAdReady"},
        {"at": 1.5, "call": "ShowRewardedAd", "args": ["double_coins", true, ""]},
        {"at": 5, "call": "ShowInterstitial", "args": ["level_end", "IV1"]},
        {"at": 6, "quit": true}
    ])");
    // Only MAX fills, so the price route decides between its units.
    const std::string services = Write("services.json", R"({
        "max": {"defaultUnit": {"loadLatency": 0.2, "closeDelay": 1, "ecpm": 12}},
        "admob": {"defaultUnit": {"fill": "never"}},
        "topon": {"defaultUnit": {"fill": "never"}}})");
    auto r = Run({"--headless", "--script", script, "--save-dir", dir_ / "save", "--services", services});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json summary = apptest::LastLine(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;
    ASSERT_TRUE(summary.contains("ads"));

    const nlohmann::json& ads = summary["ads"];
    ASSERT_EQ(ads.size(), 2u) << ads.dump();
    EXPECT_EQ(ads[0]["op"], "ShowRewardedAd");
    ASSERT_EQ(ads[0]["routes"].size(), 1u);
    EXPECT_EQ(ads[0]["routes"][0]["way"], "Price");
    EXPECT_EQ(ads[0]["routes"][0]["network"], "Max");
    EXPECT_EQ(ads[0]["routes"][0]["unit"], "sample-max-reward-0001");
    EXPECT_EQ(ads[0]["focus"], nlohmann::json::parse("[false, true]"));
    EXPECT_EQ(ads[0]["callbacks"], nlohmann::json::parse(R"([{"callback": "reward", "args": [true]}])"));
    ASSERT_EQ(ads[0]["revenue"].size(), 1u);
    EXPECT_DOUBLE_EQ(ads[0]["revenue"][0]["value"].get<double>(), 0.012);
    EXPECT_EQ(ads[1]["op"], "ShowInterstitial");
    EXPECT_EQ(ads[1]["callbacks"], nlohmann::json::parse(R"([{"callback": "close", "args": [false]}])"));
    EXPECT_TRUE(ads[1]["focus"].empty()) << "nothing to show: the game keeps its focus";

    // The networks started once, in source order (the kit's configuration gives TopOn its app id and key).
    std::vector<std::string> starts;
    for (const auto& c : summary["recorded"]) {
        const std::string call = c["client"].get<std::string>() + "." + c["call"].get<std::string>();
        if (call == "admob.Initialize" || call == "max.InitializeSdk" || call == "topon.Init") starts.push_back(call);
    }
    EXPECT_EQ(starts, (std::vector<std::string>{"admob.Initialize", "max.InitializeSdk", "topon.Init"}));
}

// Every network shows both kinds of full-screen ad through the units of the
// kit's configuration: by AdMob's first show and by price in one run, by the
// remote mediation document's priority platforms in the other.
TEST_F(KitAdsRunTest, InterstitialsAndRewardedAdsShowThroughAllThreeNetworks) {
    const std::string script = Write("script.json", R"([
        {"at": 0, "call": "InitializeSdk"},
        {"at": 20, "call": "ShowRewardedAd", "args": ["rv_first", false, ""]},
        {"at": 25, "call": "ShowRewardedAd", "args": ["rv_second", false, ""]},
        {"at": 60, "call": "ShowInterstitial", "args": ["iv_first", "IV1"]},
        {"at": 100, "call": "ShowInterstitial", "args": ["iv_second", "IV2"]},
        {"at": 105, "quit": true}
    ])");
    // Latencies as a network's: headless, the stand-ins count them in game time.
    const auto services = [&](const std::string& name, const std::string& mediation) {
        return Write(name, R"({
            "remoteconfig": {"activated": true, "values": {)" + mediation + R"(}},
            "max": {"defaultUnit": {"loadLatency": 0.4, "closeDelay": 2, "ecpm": 20},
                    "units": {"sample-max-inter-spare-0001": {"loadLatency": 0.6, "closeDelay": 2, "ecpm": 30}}},
            "admob": {"initLatency": 0.3, "defaultUnit": {"loadLatency": 0.5, "closeDelay": 2, "ecpm": 5}},
            "topon": {"defaultUnit": {"loadLatency": 0.8, "closeDelay": 2, "ecpm": 10},
                      "units": {"b0000000000001": {"loadLatency": 0.8, "closeDelay": 2, "ecpm": 40}}}})");
    };
    struct Case {
        const char* what;
        std::string mediation;
        // Per request: way, network, unit; a priced route lists the comparator's entries.
        std::vector<std::array<const char*, 3>> routes;
    };
    const Case cases[] = {
        {"AdMob's first shows, then the highest price",
         "",
         {{"AdmobShortcut", "Admob", "ca-app-pub-0000000000000000/1000000004"},
          {"Price", "Max", "sample-max-reward-0001"},
          {"AdmobShortcut", "Admob", "ca-app-pub-0000000000000000/1000000005"},
          {"Price", "Topon", "b0000000000001"}}},
        {"the mediation document's platforms first (MAX's unit by revenue)",
         R"("ads_mediation_config": "{\"interstitial_prior\": [\"max\"], \"rewarded_prior\": [\"topon\"]}")",
         {{"Priority", "Topon", "b0000000000002"},
          {"Priority", "Topon", "b0000000000002"},
          {"Priority", "MaxByRevenue", "sample-max-inter-spare-0001"},
          {"Priority", "MaxByRevenue", "sample-max-inter-spare-0001"}}},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = services("services" + std::to_string(run) + ".json", c.mediation);
        auto r = Run({"--headless", "--script", script, "--save-dir", dir_ / ("save" + std::to_string(run++)),
                      "--services", file});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json summary = apptest::LastLine(r.out);
        ASSERT_TRUE(summary.is_object()) << r.out;
        const nlohmann::json& ads = summary["ads"];
        ASSERT_EQ(ads.size(), c.routes.size()) << ads.dump();
        for (std::size_t i = 0; i < ads.size(); ++i) {
            SCOPED_TRACE(ads[i].dump());
            const bool rewarded = ads[i]["op"] == "ShowRewardedAd";
            ASSERT_EQ(ads[i]["routes"].size(), 1u);
            const nlohmann::json& route = ads[i]["routes"][0];
            EXPECT_EQ(route["type"], rewarded ? "Reward" : "Interstitial");
            EXPECT_EQ(route["way"], c.routes[i][0]);
            EXPECT_EQ(route["network"], c.routes[i][1]);
            EXPECT_EQ(route["unit"], c.routes[i][2]);
            EXPECT_EQ(route.contains("prices"), route["way"] == "Price");
            if (route["way"] == "Price") {
                // Five entries in the comparator's order, the TopOn one carrying its unit.
                ASSERT_EQ(route["prices"].size(), 5u);
                EXPECT_EQ(route["prices"][0][0], rewarded ? "b0000000000002" : "b0000000000001");
                EXPECT_EQ(route["prices"][4], nlohmann::json::parse(R"([-1000.0, "h5"])"));
            }
            EXPECT_EQ(ads[i]["focus"], nlohmann::json::parse("[false, true]"));
            EXPECT_EQ(ads[i]["callbacks"],
                      nlohmann::json::array({{{"callback", rewarded ? "reward" : "close"}, {"args", {true}}}}));
            EXPECT_EQ(ads[i]["revenue"].size(), 1u);
        }
    }
}

// The focus steps are the app going to the background and back: the AdMob
// client hears them, and the app-open policy shows its ad at a hot start (the
// first app-state event is dropped; an absence under 30 s shows nothing).
TEST_F(KitAdsRunTest, FocusStepsReachTheAdmobClientAndALongAbsenceShowsTheAppOpenAd) {
    const std::string script = Write("script.json", R"([
        {"at": 0, "call": "InitializeSdk"},
        {"at": 5, "focus": false}, {"at": 6, "focus": true},
        {"at": 10, "focus": false}, {"at": 45, "focus": true},
        {"at": 50, "focus": false}, {"at": 55, "focus": true},
        {"at": 60, "quit": true}
    ])");
    const std::string services = Write("services.json", R"({
        "max": {"initLatency": 0, "defaultUnit": {"loadLatency": 0, "closeDelay": 0}},
        "admob": {"initLatency": 0, "defaultUnit": {"loadLatency": 0, "closeDelay": 0}}})");
    const nlohmann::json summary = Headless(script, services);
    ASSERT_TRUE(summary.is_object());
    std::vector<std::string> seen;
    for (const auto& c : summary["recorded"]) {
        if (c["client"] != "admob") continue;
        const std::string call = c["call"];
        if (call == "SendAppToBackground" || call == "SendAppToForeground" ||
            (call == "Show" && c["args"][0] == "app_open")) {
            seen.push_back(call + "@" + std::to_string(static_cast<int>(c["t"].get<double>())));
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"SendAppToBackground@5", "SendAppToForeground@6", "SendAppToBackground@10",
                                              "SendAppToForeground@45", "Show@45", "SendAppToBackground@50",
                                              "SendAppToForeground@55"}));
}

// Banner and native steps reach the networks and the host: a banner shown and
// hidden (its size to the close-button listener, then none), a native slot partly
// off the screen cut to it, one wholly off it never reaching the host.
TEST_F(KitAdsRunTest, BannerAndNativeStepsReachTheNetworksAndTheHost) {
    const std::string script = Write("script.json", R"([
        {"at": 0, "call": "InitializeSdk"},
        {"at": 1, "call": "ShowBanner", "args": ["Normal", 1]},
        {"at": 2, "call": "HideBanner"},
        {"at": 3, "call": "ShowNative", "args": [-100, 100, 600, 300, "home"]},
        {"at": 4, "call": "RemoveNative"},
        {"at": 5, "call": "ShowNative", "args": [5000, 100, 600, 300, "home"]},
        {"at": 6, "quit": true}
    ])");
    const std::string services = Write("services.json", R"({
        "max": {"initLatency": 0, "defaultUnit": {"loadLatency": 0}},
        "admob": {"initLatency": 0, "defaultUnit": {"loadLatency": 0}},
        "host": {"nativeReady": true}})");
    const nlohmann::json summary = Headless(script, services);
    ASSERT_TRUE(summary.is_object());
    std::vector<std::string> seen;
    for (const auto& c : summary["recorded"]) {
        const std::string call = c["client"].get<std::string>() + "." + c["call"].get<std::string>();
        if (call == "admob.BannerShow" || call == "max.HideBanner" || call == "host.RemoveNative") seen.push_back(call);
        if (call == "host.ShowNative") seen.push_back(call + " " + c["args"][0].dump());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"admob.BannerShow", "max.HideBanner", "host.ShowNative [0.0,100.0,500.0,300.0]",
                                              "host.RemoveNative"}));
    std::vector<nlohmann::json> closeButton;
    for (const auto& c : summary["callbacks"])
        if (c["step"] == "OnBannerCustomCloseBtnDisplayChanged") closeButton.push_back(c["args"]);
    EXPECT_EQ(closeButton, (std::vector<nlohmann::json>{nlohmann::json::parse("[true, [960.0, 150.0]]"),
                                                        nlohmann::json::parse("[false, [0.0, 0.0]]")}));
}

}  // namespace
