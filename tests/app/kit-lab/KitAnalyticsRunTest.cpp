// The kit lab's analytics steps end to end: the built executable, headless,
// fetching its remote values from a local file; the summary lists what each
// client received.
#include <gtest/gtest.h>

#include <fstream>

#include "app/kit-lab/KitLabRun.h"

namespace {

using KitAnalyticsRunTest = kitlabtest::KitLabRun;

/// The calls named `call` in one client's list, in order.
std::vector<nlohmann::json> Calls(const nlohmann::json& client, const std::string& call) {
    std::vector<nlohmann::json> out;
    for (const auto& c : client) {
        if (c["call"] == call) out.push_back(c);
    }
    return out;
}

/// The Firebase event named `name` (its parameters and time), or null.
nlohmann::json FirebaseEvent(const nlohmann::json& firebase, const std::string& name) {
    for (const auto& c : Calls(firebase, "LogEvent")) {
        if (c["args"][0] == name) return c;
    }
    return nullptr;
}

TEST_F(KitAnalyticsRunTest, StartFetchLevelsFocusLossAndLateAttributionReachEveryClient) {
    const std::string script = Write("script.json", R"([
        {"at": 0, "call": "InitializeSdk"},
        {"at": 0.5, "call": "LogEvent", "args": ["lab_open", "All"]},
        {"at": 1, "call": "LevelEnter", "args": [3]},
        {"at": 4, "call": "LevelEnd", "args": [3, "Fail"]},
        {"at": 4.5, "call": "GetRemoteConfigStr", "args": ["welcome_text", "none"]},
        {"at": 4.5, "call": "GetRemoteConfigInt", "args": ["daily_bonus", 10]},
        {"at": 4.5, "call": "GetRemoteConfigBool", "args": ["missing_switch", true]},
        {"at": 5, "focus": false},
        {"at": 6, "focus": true},
        {"at": 7, "quit": true}
    ])");
    const std::string remote = Write("remote.json", R"({
        "adjust_init_switch": "1", "adjust_init_mode": "0",
        "adjust_online_events": {"Level_Enter": "le_tok", "Level_End": "lend_tok"},
        "welcome_text": "hello", "daily_bonus": 25})");
    const std::string services = Write("services.json", R"({
        "firebase": {"latency": 0}, "remoteconfig": {"latency": 0},
        "facebook": {"appId": "1234", "clientToken": "abcd", "initLatency": 0},
        "messaging": {"token": "push-1", "latency": 0},
        "adjust": {"latency": 0, "attribution": {"organicPolls": 3, "network": "Facebook Installs", "campaign": "spring"}}})");
    auto r = Run({"--headless", "--script", script, "--save-dir", dir_ / "save", "--services", services,
                  "--remote-config", remote});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json summary = apptest::LastLine(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;
    const nlohmann::json& clients = summary["clients"];

    // Each client's list is the recorded calls that name it, in the same order.
    for (const auto& [name, calls] : clients.items()) {
        nlohmann::json expected = nlohmann::json::array();
        for (auto c : summary["recorded"]) {
            if (c["client"] != name) continue;
            c.erase("client");
            expected.push_back(c);
        }
        EXPECT_EQ(calls, expected) << name;
    }
    for (const char* name : {"firebase", "thinkingdata", "remoteconfig", "messaging", "adjust", "facebook"}) {
        EXPECT_TRUE(clients.contains(name)) << name;
    }

    // The fetch read the file and succeeded; the values reach the facade's reads.
    const auto fetched = Calls(clients["remoteconfig"], "FetchDone");
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0]["args"], nlohmann::json::parse(R"([true, 0, ""])"));
    EXPECT_EQ(summary["results"][4]["value"], "hello");
    EXPECT_EQ(summary["results"][5]["value"], 25);
    EXPECT_EQ(summary["results"][6]["value"], true);

    // Levels: the number and the game seconds between enter and end, as text for Firebase.
    const nlohmann::json start = FirebaseEvent(clients["firebase"], "level_start");
    const nlohmann::json end = FirebaseEvent(clients["firebase"], "level_end");
    ASSERT_FALSE(start.is_null());
    ASSERT_FALSE(end.is_null());
    EXPECT_EQ(start["args"][1]["level"], "3");
    EXPECT_EQ(end["args"][1]["level"], "3");
    EXPECT_EQ(end["args"][1]["duration"], "3");
    EXPECT_EQ(end["args"][1]["result"], "Fail");
    EXPECT_FALSE(FirebaseEvent(clients["firebase"], "lab_open").is_null());
    std::vector<std::string> tokens;
    for (const auto& c : Calls(clients["adjust"], "TrackEvent")) tokens.push_back(c["args"][0]);
    EXPECT_EQ(tokens, (std::vector<std::string>{"le_tok", "lend_tok"}));

    // The focus loss stores the active time so far (about five game seconds); regaining it is a resume.
    nlohmann::json atLoss;
    for (const auto& c : Calls(clients["thinkingdata"], "UserSet")) {
        if (c["t"] == 5.0) atLoss = c["args"][0];
    }
    ASSERT_TRUE(atLoss.contains("active_minutes")) << clients["thinkingdata"].dump();
    EXPECT_NEAR(atLoss["active_minutes"].get<double>(), 5.0 / 60, 0.02);
    const auto activations = Calls(clients["facebook"], "ActivateApp");
    ASSERT_FALSE(activations.empty());
    EXPECT_EQ(activations.back()["t"], 6.0);

    // Attribution: organic for three answers, then the network, told to the game once.
    std::vector<std::string> networks;
    for (const auto& c : Calls(clients["adjust"], "GetAttribution")) networks.push_back(c["args"][0]["network"]);
    ASSERT_GE(networks.size(), 3u);
    EXPECT_EQ(networks[0], "Organic");
    EXPECT_EQ(networks[1], "Organic");
    EXPECT_EQ(networks[2], "Facebook Installs");
    EXPECT_EQ(networks.size(), 3u) << "polling stops once the network is known";
    int userSource = 0;
    for (const auto& c : summary["callbacks"]) {
        if (c["step"] == "OnUserSourceListenerCallback") {
            ++userSource;
            EXPECT_EQ(c["args"][1], "Facebook Installs");
        }
    }
    EXPECT_EQ(userSource, 1);
    EXPECT_FALSE(FirebaseEvent(clients["firebase"], "adjust_network_Facebook_Installs").is_null());
}

TEST_F(KitAnalyticsRunTest, ARemoteConfigurationFileThatCannotBeReadIsBadUsage) {
    auto r = Run({"--headless", "--remote-config", dir_ / "absent.json"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--remote-config"), std::string::npos) << r.err;
}

// The example the README points to runs as shipped.
TEST_F(KitAnalyticsRunTest, TheShippedAnalyticsExampleRuns) {
    const std::string data = std::string(TL_SOURCE_DIR) + "/data/kit-lab/analytics/";
    auto r = Run({"--headless", "--script", data + "script.json", "--services", data + "services.json",
                  "--remote-config", data + "remote-config.json", "--save-dir", dir_ / "save"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    nlohmann::json summary = apptest::LastLine(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;
    EXPECT_EQ(summary["results"].back()["value"], true);
}

}  // namespace
