#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/services/AdjustStandIn.h"
#include "platform/services/CloudMessagingStandIn.h"
#include "platform/services/FacebookStandIn.h"
#include "platform/services/FailurePlan.h"
#include "platform/services/FirebaseStandIn.h"
#include "platform/services/HostStandIn.h"
#include "platform/services/RemoteConfigStandIn.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/Services.h"

using namespace platform;

namespace {

ServiceSettings Parse(const std::string& text) {
    std::string error;
    auto s = ServiceSettings::Parse(text, "/base", &error);
    EXPECT_TRUE(s) << error;
    return s ? *s : ServiceSettings{};
}

TEST(ServiceSettings, RefusesWhatIsNotAnObjectOfSections) {
    for (const char* text : {"", "[1]", "{", "\"host\"", "{\"host\": 1"}) {
        std::string error;
        EXPECT_FALSE(ServiceSettings::Parse(text, "", &error)) << text;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(ServiceSettings::Load("/no/such/services.json", &error));
    EXPECT_NE(error.find("/no/such/services.json"), std::string::npos);
    // The stand-ins copy and walk their sections recursively: nesting past the limit is refused unread.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(ServiceSettings::Parse(R"({"remoteconfig": {"values": )" + deep + "}}", "", &error));
    EXPECT_NE(error.find("nested deeper than 128"), std::string::npos) << error;
}

TEST(ServiceSettings, ResolvesPathsAgainstTheFilesFolder) {
    ServiceSettings s = Parse("{}");
    EXPECT_EQ(s.Resolve("cert.pem"), "/base/cert.pem");
    EXPECT_EQ(s.Resolve("/abs/cert.pem"), "/abs/cert.pem");
}

// Each bad member names its client and key, so a developer finds the typo.
TEST(OptionReader, ChecksTypesRangesAndUnknownMembers) {
    struct Case {
        const char* section;
        const char* expected;  // "" = accepted
    } cases[] = {
        {R"({})", ""},
        {R"({"bundleId": "a.b", "apiLevel": 27, "playServicesStatus": 2, "notificationGranted": true})", ""},
        {R"({"bundleId": 5})", "host.bundleId"},
        {R"({"apiLevel": "27"})", "host.apiLevel"},
        {R"({"apiLevel": 0})", "host.apiLevel"},
        {R"({"apiLevel": 2.5})", "host.apiLevel"},
        {R"({"notificationGranted": 1})", "host.notificationGranted"},
        {R"({"bundleID": "a.b"})", "host.bundleID: not a setting"},
        {R"({"fail": ["GetBundleId"]})", "host.fail"},
        {R"({"fail": {"GetBundleId": {"times": -1}}})", "host.fail"},
        {R"({"certificates": {"hex": "00"}})", "host.certificates"},
        {R"({"certificates": [{"hex": "0g"}]})", "host.certificates[0]"},
        {R"({"certificates": [{"hex": "abc"}]})", "host.certificates[0]"},
        {R"({"certificates": [{"pem": "missing.pem"}]})", "host.certificates[0]"},
        // A device that never ends where a certificate file should be: refused, not read until memory runs out.
        {R"({"certificates": [{"pem": "/dev/zero"}]})", "host.certificates[0]: the PEM file: cannot read /dev/zero"},
        {R"("host")", "host: the section must be an object"},
    };
    for (const Case& c : cases) {
        ServiceSettings s = Parse(std::string(R"({"host": )") + c.section + "}");
        std::string error;
        auto options = HostOptions::FromSettings(s, &error);
        if (*c.expected == '\0') {
            EXPECT_TRUE(options) << c.section << ": " << error;
        } else {
            EXPECT_FALSE(options) << c.section;
            EXPECT_NE(error.find(c.expected), std::string::npos) << c.section << " gave: " << error;
        }
    }
}

// Every client's latency goes through one reader: spans of at least 0 s, numbers only.
TEST(OptionReader, ReadsLatenciesAsSecondsOfAtLeastZero) {
    struct Client {
        const char* section;
        const char* key;
        std::function<std::optional<double>(const ServiceSettings&, std::string*)> read;
    } clients[] = {
        {"firebase", "latency", [](auto& s, auto* e) { auto o = FirebaseOptions::FromSettings(s, e); return o ? std::optional(o->latency) : std::nullopt; }},
        {"messaging", "latency", [](auto& s, auto* e) { auto o = CloudMessagingOptions::FromSettings(s, e); return o ? std::optional(o->latency) : std::nullopt; }},
        {"adjust", "latency", [](auto& s, auto* e) { auto o = AdjustOptions::FromSettings(s, e); return o ? std::optional(o->latency) : std::nullopt; }},
        {"remoteconfig", "latency", [](auto& s, auto* e) { auto o = RemoteConfigOptions::FromSettings(s, e); return o ? std::optional(o->latency) : std::nullopt; }},
        {"facebook", "initLatency", [](auto& s, auto* e) { auto o = FacebookOptions::FromSettings(s, e); return o ? std::optional(o->initLatency) : std::nullopt; }},
    };
    struct Value {
        const char* json;
        std::optional<double> read;  // nullopt: refused
    } values[] = {{"0", 0.0}, {"0.25", 0.25}, {"-0.5", std::nullopt}, {"\"1\"", std::nullopt}};
    for (const Client& c : clients) {
        for (const Value& v : values) {
            const std::string text = std::string("{\"") + c.section + "\": {\"" + c.key + "\": " + v.json + "}}";
            std::string error;
            auto read = c.read(Parse(text), &error);
            EXPECT_EQ(read, v.read) << text << " gave: " << error;
            if (!v.read) {
                EXPECT_NE(error.find(std::string(c.section) + "." + c.key + ": expected seconds >= 0"), std::string::npos)
                    << text << " gave: " << error;
            }
        }
    }
}

TEST(FailurePlan, FailsAlwaysOrACountedNumberOfTimes) {
    std::string error;
    auto plan = FailurePlan::FromJson(
        nlohmann::json::parse(R"({"A": "down", "B": {"message": "busy", "times": 2}, "C": {}})"), &error);
    ASSERT_TRUE(plan) << error;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(plan->Take("A"), "down");
    EXPECT_EQ(plan->Take("B"), "busy");
    EXPECT_EQ(plan->Take("B"), "busy");
    EXPECT_EQ(plan->Take("B"), std::nullopt);
    EXPECT_EQ(plan->Take("C"), "injected failure");
    EXPECT_EQ(plan->Take("D"), std::nullopt);
}

TEST(Services, InstallChangesNothingWhenAnySectionIsBad) {
    Services::Reset();
    std::string error;
    ASSERT_TRUE(Services::Install(Parse(R"({"host": {"bundleId": "first.app"}})"), &error)) << error;
    EXPECT_EQ(Services::Host().GetBundleId().value, "first.app");

    EXPECT_FALSE(Services::Install(
        Parse(R"({"host": {"bundleId": "second.app"}, "remoteconfig": {"values": {"k": 1}}})"), &error));
    EXPECT_NE(error.find("remoteconfig.values.k"), std::string::npos) << error;
    EXPECT_EQ(Services::Host().GetBundleId().value, "first.app");

    // A misspelt client's section would leave that client on its defaults.
    EXPECT_FALSE(Services::Install(Parse(R"({"host": {"bundleId": "second.app"}, "admb": {}})"), &error));
    EXPECT_NE(error.find("\"admb\""), std::string::npos) << error;
    EXPECT_EQ(Services::Host().GetBundleId().value, "first.app");
    Services::Reset();
}

TEST(RemoteConfigStandIn, ServesItsValuesOnlyOnceActivated) {
    CallRecorder recorder;
    std::string error;
    auto options = RemoteConfigOptions::FromSettings(
        Parse(R"({"remoteconfig": {"values": {"log": "on"}, "fail": {"GetValue": {"times": 1}}}})"), &error);
    ASSERT_TRUE(options) << error;
    RemoteConfigStandIn remote(*options, recorder);
    EXPECT_FALSE(remote.activated());
    EXPECT_EQ(remote.GetValue("log"), "");  // the injected failure: empty too
    EXPECT_EQ(remote.GetValue("log"), "");  // not yet activated
    remote.Activate();
    EXPECT_EQ(remote.GetValue("log"), "on");
    EXPECT_EQ(remote.GetValue("other"), "");
    EXPECT_EQ(recorder.Count("remoteconfig", "GetValue"), 4u);
}

}  // namespace
