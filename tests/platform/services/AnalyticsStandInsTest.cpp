#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/net/TempDir.h"
#include "platform/services/AdjustStandIn.h"
#include "platform/services/CloudMessagingStandIn.h"
#include "platform/services/FacebookStandIn.h"
#include "platform/services/FirebaseStandIn.h"
#include "platform/services/Services.h"
#include "platform/services/ThinkingDataStandIn.h"
#include "platform/storage/StorageTestUtil.h"

using namespace platform;

namespace {

class AnalyticsStandInsTest : public ::testing::Test {
protected:
    template <typename Options>
    Options Read(const std::string& settings) {
        std::string error;
        auto s = ServiceSettings::Parse(settings, dir_.Path().string(), &error);
        EXPECT_TRUE(s) << error;
        auto o = Options::FromSettings(*s, &error);
        EXPECT_TRUE(o) << error;
        return o ? *o : Options{};
    }
    std::vector<nlohmann::json> Args(const std::string& client, const std::string& call) {
        std::vector<nlohmann::json> out;
        for (const auto& c : recorder_.CallsOf(client))
            if (c.call == call) out.push_back(c.args);
        return out;
    }
    testing_support::TempDir dir_;
    storage_test::StorageRoot storage_{dir_.Path() / "save"};
    CallRecorder recorder_;
};

TEST_F(AnalyticsStandInsTest, FirebaseAnswersTheCheckOnItsThreadAndKeepsTheEventLimits) {
    FirebaseStandIn firebase(Read<FirebaseOptions>(R"({"firebase": {"dependencyStatus": 3, "latency": 0}})"), recorder_);
    std::promise<std::pair<int, bool>> answer;
    const auto caller = std::this_thread::get_id();
    firebase.CheckAndFixDependenciesAsync(
        [&](int status) { answer.set_value({status, std::this_thread::get_id() != caller}); });
    EXPECT_EQ(answer.get_future().get(), std::make_pair(3, true));

    std::vector<FirebaseParameter> params;
    for (int i = 0; i < 30; ++i) params.push_back({"p" + std::to_string(i), std::int64_t{i}});
    params[0].value = std::string(150, 'x');
    params[1].value = 1.5;
    firebase.LogEvent("level_end", params);
    firebase.LogEvent("bad name", {});
    firebase.LogEvent(std::string(41, 'a'), {});
    auto events = Args("firebase", "LogEvent");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0][1].size(), 25u);
    EXPECT_EQ(events[0][1]["p0"].get<std::string>().size(), 100u);
    EXPECT_EQ(events[0][1]["p1"], 1.5);
    EXPECT_EQ(recorder_.Count("firebase", "DroppedEvent"), 2u);
}

TEST_F(AnalyticsStandInsTest, ThinkingDataSuperPropertiesSetOnceAndFirstEvents) {
    ThinkingDataStandIn td(Read<ThinkingDataOptions>("{}"), recorder_);
    td.SetSuperProperties({{"device", "d1"}, {"n", 1}});
    td.Track("e", {{"n", 2}, {"x", true}});
    auto tracked = Args("thinkingdata", "Track");
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0][1], (nlohmann::json{{"device", "d1"}, {"n", 2}, {"x", true}}));

    td.UserSetOnce({{"network", "first"}});
    td.UserSetOnce({{"network", "second"}});
    td.UserSet({{"minutes", 1.5}});
    EXPECT_EQ(td.userProperties()["network"], "first");
    EXPECT_EQ(td.userProperties()["minutes"], 1.5);

    td.TrackFirst("new_device", {{"v", 1}});
    ThinkingDataStandIn nextRun(ThinkingDataOptions{}, recorder_);
    nextRun.TrackFirst("new_device", {{"v", 1}});
    EXPECT_EQ(recorder_.Count("thinkingdata", "TrackFirst"), 1u);
    EXPECT_EQ(recorder_.Count("thinkingdata", "TrackFirstSkipped"), 1u);
    EXPECT_EQ(td.GetDistinctId(), nextRun.GetDistinctId());
    EXPECT_FALSE(td.GetDistinctId().empty());
}

TEST_F(AnalyticsStandInsTest, FacebookInitCompletesOnItsThreadUnlessItFails) {
    FacebookStandIn fb(Read<FacebookOptions>(R"({"facebook": {"appId": "1", "clientToken": "t", "initLatency": 0}})"),
                       recorder_);
    EXPECT_FALSE(fb.IsInitialized());
    std::promise<bool> done;
    const auto caller = std::this_thread::get_id();
    fb.Init([&] { done.set_value(std::this_thread::get_id() != caller); });
    EXPECT_TRUE(done.get_future().get());
    EXPECT_TRUE(fb.IsInitialized());
    fb.LogPurchase(4.99f, "USD", {{"content_id", "p1"}});
    EXPECT_EQ(Args("facebook", "LogPurchase").at(0)[2]["content_id"], "p1");

    FacebookStandIn failing(Read<FacebookOptions>(R"({"facebook": {"fail": {"Init": "no app"}}})"), recorder_);
    bool called = false;
    failing.Init([&] { called = true; });
    failing.WaitIdle();
    EXPECT_FALSE(called);
    EXPECT_FALSE(failing.IsInitialized());
}

TEST_F(AnalyticsStandInsTest, MessagingDeliversTokensAndMessagesToEachSubscription) {
    CloudMessagingStandIn fcm(Read<CloudMessagingOptions>(R"({"messaging": {"token": "tok", "latency": 0,
        "messages": [{"after": 0, "from": "s", "id": "m1", "data": {"b": "2", "a": "1"}}, {"after": 0, "empty": true}]}})"),
                              recorder_);
    std::mutex m;
    std::vector<std::string> seen;
    auto note = [&](std::string s) {
        std::lock_guard lock(m);
        seen.push_back(std::move(s));
    };
    auto t1 = fcm.SubscribeTokenReceived([&](const std::string& t) { note("token " + t); });
    fcm.WaitIdle();
    fcm.Unsubscribe(t1);
    auto m1 = fcm.SubscribeMessageReceived([&](const std::optional<CloudMessage>& msg) {
        note(msg ? "msg " + msg->messageId + " " + msg->data[0].first : "none");
    });
    fcm.WaitIdle();
    fcm.Unsubscribe(m1);
    fcm.Deliver(CloudMessage{"s", "m2", {}});  // nobody subscribed any more
    EXPECT_EQ(seen, (std::vector<std::string>{"token tok", "msg m1 a", "none"}));

    CloudMessagingStandIn failing(
        Read<CloudMessagingOptions>(R"({"messaging": {"latency": 0, "fail": {"GetTokenAsync": "offline"}}})"), recorder_);
    std::promise<std::string> error;
    failing.GetTokenAsync([&](ServiceResult<std::string> r) { error.set_value(r.error); });
    EXPECT_EQ(error.get_future().get(), "offline");
    std::promise<bool> deleted;
    failing.DeleteTokenAsync([&](ServiceStatus s) { deleted.set_value(s.ok()); });
    EXPECT_TRUE(deleted.get_future().get());
}

TEST_F(AnalyticsStandInsTest, AdjustAnswersOrganicForNPollsThenTheNetwork) {
    AdjustStandIn adjust(Read<AdjustOptions>(R"({"adjust": {"latency": 0,
        "attribution": {"organicPolls": 3, "network": "Facebook Installs", "campaign": "c1"}}})"),
                         recorder_);
    EXPECT_FALSE(adjust.GetAttribution());
    EXPECT_EQ(adjust.GetAdid(), "");
    std::promise<std::string> first;
    AdjustConfig config{"app", "production", "", [&](const AdjustAttribution& a) { first.set_value(a.network); }};
    adjust.Start(config);
    adjust.Start(config);  // only the first start counts
    EXPECT_EQ(first.get_future().get(), "Organic");
    adjust.WaitIdle();
    EXPECT_EQ(adjust.GetAttribution()->network, "Organic");
    EXPECT_EQ(adjust.GetAttribution()->network, "Organic");
    EXPECT_EQ(adjust.GetAttribution()->campaign, "c1");
    EXPECT_EQ(adjust.GetAdid(), "desktop-adid");
    EXPECT_EQ(recorder_.Count("adjust", "AttributionCallback"), 1u);

    AdjustStandIn never(Read<AdjustOptions>(R"({"adjust": {"attribution": "never"}})"), recorder_);
    never.Start({"app", "production", "", [](const AdjustAttribution&) { FAIL() << "no callback expected"; }});
    never.WaitIdle();
    EXPECT_FALSE(never.GetAttribution());
}

TEST_F(AnalyticsStandInsTest, SettingsTyposAreErrorsAndServicesInstallsEveryClient) {
    std::string error;
    for (const char* bad : {R"({"adjust": {"attribution": {"organicPolls": "3"}}})",
                            R"({"adjust": {"attribution": "sometimes"}})", R"({"messaging": {"messages": [{"at": 1}]}})",
                            R"({"firebase": {"dependencyStatus": "ok"}})", R"({"facebook": {"appid": "1"}})"}) {
        auto s = ServiceSettings::Parse(bad, "", &error);
        ASSERT_TRUE(s);
        EXPECT_FALSE(Services::Install(*s, &error)) << bad;
    }
    auto s = ServiceSettings::Parse(R"({"facebook": {"appId": "42"}})", "", &error);
    ASSERT_TRUE(Services::Install(*s, &error)) << error;
    EXPECT_EQ(Services::Facebook().AppId(), "42");
    Services::Reset();
}

}  // namespace
