// The kit lab run as a developer runs it: the built executable, headless,
// with a script, a save folder and a services settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/kit-lab/KitLabRun.h"

namespace {

using KitLabRunTest = kitlabtest::KitLabRun;

TEST_F(KitLabRunTest, ScriptedCallsAreRecordedInTheSummary) {
    const std::string script = Write("script.json", R"([
        {"at": 0.5, "call": "ShowToast", "args": ["hello"]},
        {"at": 1.5, "call": "GetFingerPrint"},
        {"at": 2, "call": "CheckSensitiveWords", "args": ["nick", "NickName", "app"]},
        {"at": 3, "quit": true}
    ])");
    const std::string services = Write("services.json", R"({"host": {"certificates": [{"pem": ")" +
                                                            std::string(TL_SOURCE_DIR) +
                                                            R"(/data/kit-lab/debug-cert.pem"}]}})");
    auto r = Run({"--headless", "--script", script, "--save-dir", dir_ / "save", "--services", services});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json summary = apptest::LastLine(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;
    for (const char* key : {"config", "staticParams", "recorded", "callbacks", "results", "opened", "exit"}) {
        EXPECT_TRUE(summary.contains(key)) << key;
    }
    EXPECT_EQ(summary["exit"], 0);

    const nlohmann::json& recorded = summary["recorded"];
    ASSERT_FALSE(recorded.empty());
    nlohmann::json toast;
    for (const auto& c : recorded) {
        if (c["call"] == "ShowToast") toast = c;
    }
    EXPECT_EQ(toast, nlohmann::json::parse(R"({"client": "host", "call": "ShowToast", "args": ["hello"], "t": 0.5})"));

    EXPECT_EQ(summary["results"][1], nlohmann::json::parse(
                                         R"({"step": 1, "call": "GetFingerPrint",
                                             "value": "fb8d5c5a442062d718a0b98d49fc71581463b77f"})"));
    EXPECT_EQ(summary["callbacks"], nlohmann::json::parse(R"([{"step": 2, "args": [false, "nick"], "t": 2.0}])"));
}

// The kit as a game starts it: the facade's creation reads the configuration the
// build enciphered beside kit-lab, OpenPrivacy opens the configured page, and
// with the debug switch on five corner taps open the debug panel. An assets
// folder without the files leaves every value at its default and opens nothing.
TEST_F(KitLabRunTest, TheKitStartsWithTheBuiltConfigurationOpensItsPrivacyPageAndTheDebugPanel) {
    const std::string script = Write("script.json", R"([
        {"at": 0.5, "call": "OpenPrivacy", "args": []},
        {"at": 1, "call": "GetFingerPrint"},
        {"at": 1.1, "tap": [10, 10]}, {"at": 1.2, "tap": [10, 10]}, {"at": 1.3, "tap": [10, 10]},
        {"at": 1.4, "tap": [199, 0]}, {"at": 1.5, "tap": [0, 199]},
        {"at": 2, "quit": true}
    ])");
    const std::string services = Write("services.json", R"({"host": {"certificates": [{"pem": ")" +
                                                            std::string(TL_SOURCE_DIR) +
                                                            R"(/data/kit-lab/debug-cert.pem"}]},
        "remoteconfig": {"values": {"zb_debug_log": "on"}, "activated": true}})");
    const std::string privacy = "https://tricklevels.example.com/privacy";

    auto r = Run({"--headless", "--script", script, "--save-dir", dir_ / "save", "--services", services});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json summary = apptest::LastLine(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;

    const nlohmann::json& app = summary["config"]["app"];
    const nlohmann::json& kit = summary["config"]["kit"];
    ASSERT_FALSE(app.empty()) << summary["config"];
    EXPECT_EQ(app[0], nlohmann::json::parse(R"(["app_name", "Trick Levels"])"));  // in the file's order
    EXPECT_NE(std::find(app.begin(), app.end(), nlohmann::json{"jva_url_privacy", privacy}), app.end());
    EXPECT_NE(std::find(kit.begin(), kit.end(), nlohmann::json{"ad_appid", "a0000000000001|sample-topon-app-key-0001"}),
              kit.end());
    const nlohmann::json& params = summary["staticParams"];
    EXPECT_EQ(params["PrivacyUrl"], privacy);
    EXPECT_EQ(params["TopOnAppId"], "a0000000000001");
    EXPECT_EQ(params["TopOnAppKey"], "sample-topon-app-key-0001");
    EXPECT_EQ(params["ThinkingDataServerUrl"], "https://ta-receiver.zembo.example");  // never from the files

    EXPECT_EQ(summary["opened"], nlohmann::json::array({privacy}));
    EXPECT_EQ(summary["results"][1]["value"], "fb8d5c5a442062d718a0b98d49fc71581463b77f");
    EXPECT_EQ(summary["debugPanel"], nlohmann::json::parse(R"({"visible": true,
        "sections": ["Basic Info", "Online Config", "App Config", "Kit Config"]})"));

    const std::string empty = dir_ / "no-config";
    std::filesystem::create_directories(empty);
    r = Run({"--headless", "--script", script, "--save-dir", dir_ / "save2", "--services", services, "--assets", empty});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    summary = apptest::LastLine(r.out);
    EXPECT_EQ(summary["config"], nlohmann::json::parse(R"({"app": [], "kit": []})"));
    EXPECT_EQ(summary["staticParams"]["PrivacyUrl"], "");
    EXPECT_EQ(summary["opened"], nlohmann::json::array());
}

TEST_F(KitLabRunTest, BadInputsExitWithUsageErrors) {
    EXPECT_EQ(Run({"--headless", "--script", Write("bad.json", "[{\"at\": 1}]")}).exitCode, 2);
    // A services file with a misspelt section, member or a wrong type stops the run, naming what is wrong.
    const struct {
        const char* text;
        const char* named;
    } badServices[] = {
        {R"({"host": {"apiLevel": "x"}})", "host.apiLevel"},
        {R"({"admb": {"initLatency": 0.2}})", "\"admb\""},
        {R"({"admob": {"initLatncy": 0.2}})", "initLatncy"},
    };
    for (const auto& bad : badServices) {
        const auto r = Run({"--headless", "--services", Write("bad-services.json", bad.text)});
        EXPECT_EQ(r.exitCode, 2) << bad.text;
        EXPECT_NE(r.err.find(bad.named), std::string::npos) << bad.text << " gave: " << r.err;
    }
    EXPECT_EQ(Run({"--nonsense"}).exitCode, 2);
    // Nested far past the limit, in a script's argument or a services file: refused as bad input, not a crash.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(Run({"--headless", "--script",
                   Write("deep.json", R"([{"at": 0, "call": "ServerPost", "args": ["/", {"a": )" + deep + "}, {}]}]")})
                  .exitCode,
              2);
    EXPECT_EQ(Run({"--headless", "--services", Write("deep-services.json", R"({"remoteconfig": {"values": )" + deep + "}}")})
                  .exitCode,
              2);
    auto help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--script FILE"), std::string::npos);
}

}  // namespace
