// The kit lab run as a developer runs it: the built executable, headless,
// with a script, a save folder and a services settings file.
#include <gtest/gtest.h>

#include <fstream>

#include "app/RunGame.h"
#include "platform/net/TempDir.h"

namespace {

class KitLabRunTest : public ::testing::Test {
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

TEST_F(KitLabRunTest, BadInputsExitWithUsageErrors) {
    EXPECT_EQ(Run({"--headless", "--script", Write("bad.json", "[{\"at\": 1}]")}).exitCode, 2);
    EXPECT_EQ(Run({"--headless", "--services", Write("bad-services.json", R"({"host": {"apiLevel": "x"}})")}).exitCode, 2);
    EXPECT_EQ(Run({"--nonsense"}).exitCode, 2);
    auto help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--script FILE"), std::string::npos);
}

}  // namespace
