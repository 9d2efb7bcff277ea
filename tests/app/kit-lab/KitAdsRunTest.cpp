// The kit lab's ad steps end to end: the built executable, headless, with a
// script and a services settings file; its summary lists every show request.
#include <gtest/gtest.h>

#include <fstream>

#include "app/RunGame.h"
#include "platform/net/TempDir.h"

namespace {

class KitAdsRunTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir_ / name;
        std::ofstream(path) << text;
        return path;
    }
    apptest::ProcessResult Run(const std::vector<std::string>& args) {
        return apptest::RunProgram(std::string(TL_BINARY_DIR) + "/app/kit-lab/kit-lab", args, dir_.Path());
    }
    testing_support::TempDir dir_;
};

TEST_F(KitAdsRunTest, EveryShowRequestIsAnsweredOnceAndListedWithItsCallbacks) {
    const std::string script = Write("script.json", R"([
        {"at": 0, "call": "InitializeSdk"},
        {"at": 1, "call": "IsRewardedAdReady"},
        {"at": 1.5, "call": "ShowRewardedAd", "args": ["double_coins", true, ""]},
        {"at": 5, "call": "ShowInterstitial", "args": ["level_end", "IV1"]},
        {"at": 6, "quit": true}
    ])");
    // MAX fills at once (headless runs outpace real-time latencies); the kit has no unit ids
    // configured here, so only MAX's rewarded unit loads (its empty id is not gated).
    const std::string services = Write("services.json", R"({
        "max": {"initLatency": 0, "defaultUnit": {"loadLatency": 0, "closeDelay": 0, "ecpm": 12}}})");
    auto r = Run({"--headless", "--script", script, "--save-dir", dir_ / "save", "--services", services});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json summary = apptest::LastLine(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;
    ASSERT_TRUE(summary.contains("ads"));

    const nlohmann::json& ads = summary["ads"];
    ASSERT_EQ(ads.size(), 2u) << ads.dump();
    EXPECT_EQ(ads[0]["op"], "ShowRewardedAd");
    EXPECT_EQ(ads[0]["routes"], nlohmann::json::parse(R"([{"type": "Reward", "way": "Price", "network": "Max"}])"));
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

}  // namespace
