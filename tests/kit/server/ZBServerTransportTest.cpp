// The backend client over its real transport, against a loopback server of the test's own.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "kit/KitFixture.h"
#include "kit/server/ServerTestSupport.h"
#include "kit/core/ZBConvertUtils.h"
#include "kit/core/ZBSensitive.h"
#include "kit/core/ZBXXTEA.h"
#include "kit/server/ServerTexts.h"
#include "kit/server/ZBServer.h"
#include "platform/net/LoopbackServer.h"

namespace kit {
namespace {

namespace t = servertexts;
using Json = nlohmann::json;

// Enciphers with the default key, which SetUp leaves in the settings, so the client can read what
// the routes send.
std::string Encipher(const std::string& json) {
    return ZBConvertUtils::BytesToHexString(ZBXXTEA::Encrypt(json, ZBServerSettings::DefaultCipherKey), false);
}

using kittest::Answer;
using kittest::Record;

// Runs the client against an HTTP server in the same process. Requests are handled on the server's
// threads while the test drives frames on its own, so the list of seen requests is shared under
// the mutex. The path a test posts to selects the behaviour in Route.
class ServerTransportTest : public kittest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // The pattern takes every path, so even a request to an unexpected one is recorded and can
        // be counted.
        server.server.Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The lock ends before Route runs; otherwise a napping route would hold up the
                // recording of other requests and block Seen.
                std::lock_guard lock(mutex);
                seen.push_back(req);
            }
            Route(req, res);
        });
        server.Start();
        ZBServer::Settings() = ZBServerSettings{};
        // The address is set after Start, once the server is listening. The defaults go in first
        // so that no setting from an earlier test remains.
        ZBServer::Settings().baseUrl = server.Url();
    }
    void TearDown() override {
        // The world first: the handler's client lets go of its kept connections, so the server stops at once.
        KitTest::TearDown();
        server.Stop();
        ZBServer::Settings() = ZBServerSettings{};
        // The client installs this check in the sensitive-word front, where it would otherwise
        // stay for later tests.
        ZBSensitive::SetBackendCheck(nullptr);
    }

    // The paths fail at successive stages of reading an answer: status, hex, cipher, JSON, field
    // types. A path not listed is echoed as a good answer, so "/hello" gives {"who":"hello"} and a
    // test can tell whose answer it got.
    void Route(const httplib::Request& req, httplib::Response& res) {
        const std::string& p = req.path;
        if (p == "/500") {
            res.status = 500;
            // The word "secret" is a marker: the failure test checks that it does not turn up in a
            // callback's message.
            res.set_content("secret body", "text/plain");
        } else if (p == "/nothex") {
            res.set_content("<html>", "text/html");
        } else if (p == "/badlen") {
            res.set_content(ZBConvertUtils::BytesToHexString(ZBXXTEA::Encrypt(R"({"code":0})", "other key"), false),
                            "text/plain");
        } else if (p == "/notjson") {
            res.set_content(Encipher("not json"), "text/plain");
        } else if (p == "/shape") {
            res.set_content(Encipher(R"({"code":"zero"})"), "text/plain");
        } else if (p == "/nocode") {
            res.set_content(Encipher(R"({"msg":"no code","data":{"x":1}})"), "text/plain");
        } else if (p == "/big") {
            // 'a' is a valid hex digit, so the size is the first thing wrong with this body, 10
            // bytes past the limit.
            res.set_content(std::string(ZBRequestHandler::kMaxAnswerBytes + 10, 'a'), "text/plain");
        } else if (p == "/stall") {
            server.Nap(std::chrono::seconds(5));
            res.set_content(Encipher(R"({"code":0})"), "text/plain");
        } else if (p == "/slow") {
            server.Nap(std::chrono::milliseconds(300));
            res.set_content(Encipher(R"({"code":0,"msg":"slow","data":{"who":"slow"}})"), "text/plain");
        } else if (p == t::kSensitivePath) {
            const auto fields = Json::parse(Plain(req));
            // A text counts as sensitive when it contains "bad". For other texts the content sent
            // back is empty, which shows where the front takes its own text from.
            const bool bad = fields[t::kSensitiveTextKey].get<std::string>().find("bad") != std::string::npos;
            res.set_content(Encipher(Json{{"code", 0},
                                          {"msg", "ok"},
                                          {"data", {{"has_sensitive", bad}, {"content", bad ? "***" : ""}}}}
                                         .dump()),
                            "text/plain");
        } else {
            res.set_content(Encipher(R"({"code":0,"msg":"ok","data":{"who":")" + p.substr(1) + R"("},"ts":9})"),
                            "text/plain");
        }
    }
    // Undoes the client's steps: header, hex, cipher. A payload that cannot be deciphered becomes
    // an empty text, on which Json::parse throws, so the problem is not passed over.
    static std::string Plain(const httplib::Request& req) {
        auto plain = ZBXXTEA::Decrypt(ZBConvertUtils::HexStringToBytes(req.get_header_value(t::kPayloadHeader)),
                                      ZBServerSettings::DefaultCipherKey);
        return plain.value_or("");
    }

    template <typename Done>
    void FramesUntil(Done done) {
        // The qualified name is needed: inside the class the plain one finds this member and hides
        // the shared helper.
        kittest::FramesUntil(*this, done);
    }
    void Settle() { kittest::Settle(*this); }
    // Returns a copy made under the lock, so a test can walk through it while the server may still
    // be recording.
    std::vector<httplib::Request> Seen() {
        std::lock_guard lock(mutex);
        return seen;
    }

    testing_support::LoopbackServer server;
    std::mutex mutex;
    std::vector<httplib::Request> seen;
};

TEST_F(ServerTransportTest, GoodAnswerReachesItsCallbackOnceOnALaterFrame) {
    Answer a;
    ZBServer::Instance()->Post<Json>("/hello", nullptr, Record(a), {{"X-Mine", "1"}});
    EXPECT_EQ(a.calls, 0) << "never before Post returns";
    // Runs frames until nothing is pending and then three more, so a second call of the callback
    // would be counted.
    Settle();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.code, 0);
    EXPECT_EQ(a.msg, "ok");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(a.data, (Json{{"who", "hello"}}));

    const auto seen = Seen();
    ASSERT_EQ(seen.size(), 1u);
    const httplib::Request& req = seen[0];
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.body, "") << "the payload travels in its header only";
    EXPECT_EQ(req.get_header_value(t::kContentTypeHeader), t::kContentType);
    EXPECT_EQ(req.get_header_value(t::kEncryptedHeader), "true");
    EXPECT_EQ(req.get_header_value(t::kClientHeader), t::kClientValue);
    EXPECT_EQ(req.get_header_value(t::kPlatformHeader), "Android");
    EXPECT_EQ(req.get_header_value("X-Mine"), "1");
    const auto fields = Json::parse(Plain(req));
    // The 40 common fields and the signature; the null passed to Post adds none.
    EXPECT_EQ(fields.size(), 41u);
    EXPECT_EQ(fields["app_name"], "Trick Levels");
}

TEST_F(ServerTransportTest, EveryFailureReachesItsCallbackOnceAsMinusOne) {
    struct Case {
        const char* path;
        std::string msgStart;  // the text the callback gets starts with this
    };
    // An empty start matches any message, so for those three paths only the call count, the code
    // and the empty data are pinned.
    const std::vector<Case> cases = {
        {"/500", "HTTP status 500"},  // the transport's text, not the body
        {"/nothex", "<html>"},        // an unreadable answer: the answer's text
        {"/badlen", ""},
        {"/notjson", ""},
        {"/shape", ""},
        {"/big", "the answer is larger"},
    };
    // Sized before the first request, because each callback keeps a reference to its element and
    // growing the vector would move them.
    std::vector<Answer> answers(cases.size());
    // All requests are posted before any frame runs, so the failures also have to find their own
    // callbacks while in flight together.
    for (std::size_t i = 0; i < cases.size(); ++i)
        ZBServer::Instance()->Post<Json>(cases[i].path, nullptr, Record(answers[i]));
    Settle();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(answers[i].calls, 1) << cases[i].path;
        EXPECT_EQ(answers[i].code, -1) << cases[i].path;
        EXPECT_EQ(answers[i].msg.rfind(cases[i].msgStart, 0), 0u) << cases[i].path << ": " << answers[i].msg;
        EXPECT_EQ(answers[i].msg.find("secret"), std::string::npos) << cases[i].path;
        EXPECT_TRUE(answers[i].data.is_null()) << cases[i].path << ": an empty data record";
    }
}

TEST_F(ServerTransportTest, AnswerWithoutACodeReadsMinusOneWithItsMessage) {
    Answer a;
    ZBServer::Instance()->Post<Json>("/nocode", nullptr, Record(a));
    Settle();
    EXPECT_EQ(a.calls, 1);
    // The same -1 as a failure, but here the message and data arrive, so the code alone does not
    // tell the two apart.
    EXPECT_EQ(a.code, -1);
    EXPECT_EQ(a.msg, "no code");
    EXPECT_EQ(a.data, (Json{{"x", 1}}));
}

TEST_F(ServerTransportTest, StalledBackendEndsAtTheTimeOutOnce) {
    // Far below the 5 seconds the route naps, so the time-out must end the request before an
    // answer exists.
    ZBRequestHandler::Instance()->timeoutSeconds = 0.3f;
    Answer a;
    ZBServer::Instance()->Post<Json>("/stall", nullptr, Record(a));
    Settle();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.code, -1);
    EXPECT_NE(a.msg.find("timed out"), std::string::npos) << a.msg;
}

TEST_F(ServerTransportTest, TwoRequestsInFlightCompleteIndependently) {
    Answer slow, fast;
    ZBServer::Instance()->Post<Json>("/slow", nullptr, Record(slow));
    ZBServer::Instance()->Post<Json>("/fast", nullptr, Record(fast));
    // Stops at the first fast answer, while the slow route still has most of its 300 ms nap ahead;
    // settling here would wait for both and prove nothing about order.
    FramesUntil([&] { return fast.calls > 0; });
    EXPECT_EQ(fast.calls, 1);
    EXPECT_EQ(fast.data, (Json{{"who", "fast"}}));
    EXPECT_EQ(slow.calls, 0) << "the fast one does not wait for the slow one";
    Settle();
    EXPECT_EQ(slow.calls, 1);
    EXPECT_EQ(slow.data, (Json{{"who", "slow"}}));
    EXPECT_EQ(fast.calls, 1);
}

TEST_F(ServerTransportTest, LineBreakInAHeaderIsRefusedUnsentOnALaterFrame) {
    Answer a;
    ZBServer::Instance()->Post<Json>("/x", nullptr, Record(a), {{"X-Evil", "1\r\nX-Injected: 2"}});
    // Even a request refused at once is reported on a later frame, so a caller can rely on its
    // callback not running inside Post.
    EXPECT_EQ(a.calls, 0);
    Settle();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.code, -1);
    EXPECT_EQ(a.msg.rfind(t::kBadHeader, 0), 0u) << a.msg;
    EXPECT_TRUE(Seen().empty());

    // The same rule for the configured address: the part before the break is the running server,
    // so a request sent in spite of it would be seen.
    ZBServer::Settings().baseUrl = server.Url() + "\r\nHost: evil";
    Answer b;
    ZBServer::Instance()->Post<Json>("/x", nullptr, Record(b));
    Settle();
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(b.code, -1);
    EXPECT_TRUE(Seen().empty());
}

TEST_F(ServerTransportTest, RequestTooLargeToSendIsRefusedUnsentOnALaterFrame) {
    Answer a;
    // The blob alone is as long as the whole header may be, and enciphering to hex more than
    // doubles it, so the refusal does not depend on the exact size of the other fields.
    ZBServer::Instance()->Post<Json>(
        "/x", {{"blob", std::string(ServerRequest::kMaxPayloadHeaderBytes, 'x')}}, Record(a));
    EXPECT_EQ(a.calls, 0);
    Settle();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.code, -1);
    EXPECT_NE(a.msg.find("256 KiB"), std::string::npos) << a.msg;
    EXPECT_TRUE(a.data.is_null());
    EXPECT_TRUE(Seen().empty());
}

TEST_F(ServerTransportTest, MissingCallbackStillSends) {
    ZBServer::Instance()->Post<Json>("/quiet", nullptr, nullptr);
    Settle();
    EXPECT_EQ(Seen().size(), 1u);
}

TEST_F(ServerTransportTest, SensitiveWordFrontAsksTheBackend) {
    ZBServer::Instance();  // the client installs its check in the front
    struct Got {
        int calls = 0;
        bool passed = false;
        std::string text;
    };
    Got clean, bad;
    // The callback keeps a reference, so both records must outlive the frames that Settle runs.
    auto record = [](Got& g) {
        return [&g](bool passed, const std::string& text) {
            ++g.calls;
            g.passed = passed;
            g.text = text;
        };
    };
    ZBSensitive::Instance()->CheckSensitiveWords("hello", ZBSensitive::SensitiveType::NickName, record(clean),
                                                 ZBSensitive::SensitiveAppType::app);
    ZBSensitive::Instance()->CheckSensitiveWords("a bad word", ZBSensitive::SensitiveType::Chat, record(bad),
                                                 ZBSensitive::SensitiveAppType::wx_app);
    EXPECT_EQ(clean.calls + bad.calls, 0);
    Settle();
    EXPECT_EQ(clean.calls, 1);
    EXPECT_TRUE(clean.passed);
    // The backend sent an empty content for this text, so "hello" is the caller's own text handed
    // back; the refused one gets the backend's "***" instead.
    EXPECT_EQ(clean.text, "hello");
    EXPECT_EQ(bad.calls, 1);
    EXPECT_FALSE(bad.passed);
    EXPECT_EQ(bad.text, "***");
    const auto seen = Seen();
    ASSERT_EQ(seen.size(), 2u);
    // Both requests may be in flight together, so their order is left open and only what they
    // share is checked.
    for (const auto& req : seen) {
        EXPECT_EQ(req.path, t::kSensitivePath);
        const auto fields = Json::parse(Plain(req));
        EXPECT_TRUE(fields.contains(t::kSensitiveTypeKey));
        EXPECT_TRUE(fields.contains(t::kSensitiveAppTypeKey));
    }
}

// Builds the request without sending it, so it needs neither the fixture nor a server.
TEST(RequestHandler, ContentTypeFirstThenTheHeadersInOrderOneValuePerName) {
    const auto request = ZBRequestHandler::BuildHttpRequest(
        "http://h/p", "", {{"B", "2"}, {"content-type", "text/plain"}, {"A", "1"}, {"b", "3"}}, 15.0f);
    EXPECT_EQ(request.method, platform::HttpRequest::Method::Post);
    EXPECT_EQ(request.timeoutSeconds, 15.0);
    EXPECT_EQ(request.maxBodyBytes, ZBRequestHandler::kMaxAnswerBytes);
    // Names match without regard to case: "content-type" replaces the default value, and "b"
    // overwrites the value of "B", which keeps its spelling and its place.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {t::kContentTypeHeader, "text/plain"}, {"B", "3"}, {"A", "1"}};
    EXPECT_EQ(request.headers, expected);
    EXPECT_EQ(ZBRequestHandler::GetHeadersAsString({}), t::kNoHeaders);
    // Each header is followed by a blank, the last one included.
    EXPECT_EQ(ZBRequestHandler::GetHeadersAsString({{"A", "1"}, {"B", "2"}}), "[A: 1] [B: 2] ");
}

}  // namespace
}  // namespace kit
