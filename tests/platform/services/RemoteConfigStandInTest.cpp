#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>
#include <thread>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/net/LoopbackServer.h"
#include "platform/net/TempDir.h"
#include "platform/services/RemoteConfigDocument.h"
#include "platform/services/RemoteConfigStandIn.h"

using namespace platform;

namespace {

class RemoteConfigStandInTest : public ::testing::Test {
protected:
    RemoteConfigOptions Options(const std::string& section) {
        std::string error;
        auto s = ServiceSettings::Parse(R"({"remoteconfig": )" + section + "}", dir_.Path().string(), &error);
        EXPECT_TRUE(s) << error;
        auto o = RemoteConfigOptions::FromSettings(*s, &error);
        EXPECT_TRUE(o) << error;
        return o ? *o : RemoteConfigOptions{};
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

    struct Outcome {
        bool completed = false;
        bool onClientThread = false;
        int status = -1;
    };
    // One fetch and, when it succeeded, one activation; waits for both answers.
    Outcome FetchAndActivate(RemoteConfigStandIn& rc) {
        std::promise<Outcome> p;
        const auto caller = std::this_thread::get_id();
        rc.FetchAsync(0, [&](bool completed) {
            Outcome o{completed, std::this_thread::get_id() != caller, rc.LastFetchStatus()};
            if (!completed || o.status != IRemoteConfig::kFetchSuccess) return p.set_value(o);
            rc.ActivateAsync([&p, o](bool) { p.set_value(o); });
        });
        return p.get_future().get();
    }

    testing_support::TempDir dir_;
    CallRecorder recorder_;
};

TEST_F(RemoteConfigStandInTest, DefaultsUntilAFetchFromAFileIsActivated) {
    Write("remote.json", R"({"rules": [{"Name": "N"}], "n": 5, "flag": true, "text": "x", "none": null})");
    RemoteConfigStandIn rc(Options(R"({"source": "remote.json", "latency": 0})"), recorder_);
    rc.SetDefaults({{"text", "default"}, {"only_default", "d"}});
    EXPECT_FALSE(rc.activated());
    EXPECT_EQ(rc.GetValue("text"), "default");
    EXPECT_EQ(rc.LastFetchStatus(), IRemoteConfig::kFetchPending);

    Outcome o = FetchAndActivate(rc);
    EXPECT_TRUE(o.completed);
    EXPECT_TRUE(o.onClientThread);
    EXPECT_EQ(o.status, IRemoteConfig::kFetchSuccess);
    EXPECT_TRUE(rc.activated());
    EXPECT_GT(rc.LastFetchTime(), 0);
    EXPECT_EQ(rc.GetValue("text"), "x");
    EXPECT_EQ(rc.GetValue("n"), "5");
    EXPECT_EQ(rc.GetValue("flag"), "true");
    EXPECT_EQ(rc.GetValue("rules"), R"([{"Name":"N"}])");
    EXPECT_EQ(rc.GetValue("none"), "");
    EXPECT_EQ(rc.GetValue("only_default"), "d");
    EXPECT_EQ(rc.GetValue("missing"), "");
}

TEST_F(RemoteConfigStandInTest, AServerThatFailsSlowsOrDropsNeverActivatesAnything) {
    testing_support::LoopbackServer server;
    server.server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"k": "from server"})", "application/json");
    });
    server.server.Get("/500", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server.server.Get("/bad", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("[1, 2", "application/json");
    });
    server.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        server.Nap(std::chrono::milliseconds(3000));
        res.set_content("{}", "application/json");
    });
    server.server.Get("/drop", [](const httplib::Request&, httplib::Response& res) {
        // Announces 100000 bytes, sends 10, then closes the connection.
        res.set_content_provider(100000, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset > 0) return false;
            sink.write("{\"k\": \"v\",", 10);
            return true;
        });
    });
    server.Start();

    struct Row { const char* path; bool completed; int status; };
    const Row rows[] = {
        {"/500", true, IRemoteConfig::kFetchFailure},  {"/bad", true, IRemoteConfig::kFetchFailure},
        {"/slow", false, IRemoteConfig::kFetchFailure}, {"/ok", true, IRemoteConfig::kFetchSuccess},
    };
    for (const Row& r : rows) {
        RemoteConfigOptions options = Options(R"({"latency": 0, "timeout": 0.5})");
        options.source = server.Url(r.path);
        RemoteConfigStandIn rc(options, recorder_);
        Outcome o = FetchAndActivate(rc);
        EXPECT_EQ(o.completed, r.completed) << r.path;
        EXPECT_EQ(o.status, r.status) << r.path;
        EXPECT_EQ(rc.activated(), r.status == IRemoteConfig::kFetchSuccess) << r.path;
    }
    RemoteConfigOptions dropped = Options(R"({"latency": 0})");
    dropped.source = server.Url("/drop");
    RemoteConfigStandIn rc(dropped, recorder_);
    Outcome o = FetchAndActivate(rc);
    EXPECT_EQ(o.status, IRemoteConfig::kFetchFailure);
    EXPECT_FALSE(rc.activated());
    server.Stop();
}

std::string Nested(int depth) {
    return R"({"deep": )" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
}

// A server that never stops sending, one larger than the cap, a document
// nested far too deep, from a file or over HTTP: each fetch ends as a failure
// with its reason, before the bytes or the nesting can take the process down.
TEST_F(RemoteConfigStandInTest, HugeEndlessAndDeepAnswersFailTheFetch) {
    testing_support::LoopbackServer server;
    server.server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
            static const std::string chunk = "{\"k\": \"" + std::string(64 * 1024, 'x');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    const std::string huge = R"({"k": ")" + std::string(RemoteConfigDocument::kMaxBytes, 'x') + "\"}";
    server.server.Get("/huge", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(huge, "application/json");
    });
    const std::string deep = Nested(100000);
    server.server.Get("/deep", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(deep, "application/json");
    });
    server.Start();
    Write("huge.json", huge);
    Write("deep.json", deep);

    struct Row { std::string source; const char* reason; };
    const Row rows[] = {
        {server.Url("/endless"), "larger than"}, {server.Url("/huge"), "larger than"},
        {server.Url("/deep"), "nested deeper than 128"}, {"/dev/zero", "more than"},
        {dir_ / "huge.json", "more than"}, {dir_ / "deep.json", "nested deeper than 128"},
    };
    for (const Row& r : rows) {
        RemoteConfigOptions options = Options(R"({"latency": 0, "timeout": 60})");
        options.source = r.source;
        RemoteConfigStandIn rc(options, recorder_);
        LogCapture log;
        Outcome o = FetchAndActivate(rc);
        EXPECT_TRUE(o.completed) << r.source;
        EXPECT_EQ(o.status, IRemoteConfig::kFetchFailure) << r.source;
        EXPECT_FALSE(rc.activated()) << r.source;
        const RecordedCall done = recorder_.CallsOf("remoteconfig").back();
        ASSERT_EQ(done.call, "FetchDone");
        EXPECT_NE(done.args[2].get<std::string>().find(r.reason), std::string::npos) << r.source << ": " << done.args;
        EXPECT_TRUE(log.Contains("remote configuration: the fetch failed")) << r.source;
    }
    server.Stop();
}

TEST_F(RemoteConfigStandInTest, ScriptedFailuresAndSettingsErrors) {
    RemoteConfigStandIn rc(Options(R"({"values": {"k": "v"}, "latency": 0, "fail": {"FetchAsync": {"message": "offline", "times": 1}}})"),
                           recorder_);
    Outcome first = FetchAndActivate(rc);
    EXPECT_FALSE(first.completed);
    EXPECT_EQ(first.status, IRemoteConfig::kFetchFailure);
    Outcome second = FetchAndActivate(rc);
    EXPECT_TRUE(second.completed);
    EXPECT_EQ(rc.GetValue("k"), "v");
    EXPECT_EQ(recorder_.Count("remoteconfig", "FetchDone"), 2u);

    std::string error;
    auto bad = ServiceSettings::Parse(R"({"remoteconfig": {"latency": -1}})", "", &error);
    EXPECT_FALSE(RemoteConfigOptions::FromSettings(*bad, &error));
    EXPECT_NE(error.find("latency"), std::string::npos);
}

TEST(RemoteConfigDocument, RefusesWhatIsNotAnObject) {
    std::string error;
    for (const char* bad : {"", "nope", "[]", "5", "\"text\"", "{\"a\": 1", "{\"a\": 1}}"})
        EXPECT_FALSE(RemoteConfigDocument::Parse(bad, &error)) << bad;
    auto big = RemoteConfigDocument::Parse(R"({"huge": 1e308, "neg": -99999999999999999999, "nested": {"a": [1]}})", &error);
    ASSERT_TRUE(big) << error;
    EXPECT_EQ(big->at("huge"), "1e+308");
    EXPECT_EQ(big->at("nested"), R"({"a":[1]})");
    EXPECT_FALSE(RemoteConfigDocument::Parse(std::string(RemoteConfigDocument::kMaxBytes + 1, ' '), &error));
}

TEST(RemoteConfigDocument, NestingIsRefusedPastTheProjectLimit) {
    std::string error;
    EXPECT_TRUE(RemoteConfigDocument::Parse(Nested(kMaxJsonDepth), &error)) << error;
    for (int depth : {kMaxJsonDepth + 1, 50000, 200000}) {
        EXPECT_FALSE(RemoteConfigDocument::Parse(Nested(depth), &error)) << depth;
        EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    }
}

}  // namespace
