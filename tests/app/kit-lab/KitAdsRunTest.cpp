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
    // No ad anywhere: the kit has no unit ids configured here.
    auto r = Run({"--headless", "--script", script, "--save-dir", dir_ / "save"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json summary = apptest::LastLine(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;
    ASSERT_TRUE(summary.contains("ads"));

    const nlohmann::json& ads = summary["ads"];
    ASSERT_EQ(ads.size(), 2u) << ads.dump();
    EXPECT_EQ(ads[0]["op"], "ShowRewardedAd");
    EXPECT_EQ(ads[0]["callbacks"], nlohmann::json::parse(R"([{"callback": "showFailed", "args": []}])"));
    EXPECT_EQ(ads[1]["op"], "ShowInterstitial");
    EXPECT_EQ(ads[1]["callbacks"], nlohmann::json::parse(R"([{"callback": "close", "args": [false]}])"));
    for (const auto& request : ads) EXPECT_TRUE(request["focus"].empty()) << "nothing took the screen";

    // The networks started once, in source order; the wait gave up with the kit's toast.
    std::vector<std::string> starts;
    int toasts = 0;
    for (const auto& c : summary["recorded"]) {
        const std::string call = c["client"].get<std::string>() + "." + c["call"].get<std::string>();
        if (call == "admob.Initialize" || call == "max.InitializeSdk" || call == "topon.Init") starts.push_back(call);
        toasts += call == "host.ShowToast";
    }
    EXPECT_EQ(starts, (std::vector<std::string>{"admob.Initialize", "max.InitializeSdk"}))
        << "TopOn starts only with its app id and key";
    EXPECT_EQ(toasts, 1);
}

}  // namespace
