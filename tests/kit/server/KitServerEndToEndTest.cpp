// The backend client against the local backend (tools/kitserver), which checks
// signatures and deciphers requests with code of its own: what one accepts and
// the other reads is the protocol, not a shared routine. The server runs on a
// free loopback port for the whole suite, its answers scripted by path. The
// transport's time-out and requests in flight are ZBServerTransportTest's.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/RunGame.h"
#include "kit/KitFixture.h"
#include "kit/core/ZBSensitive.h"
#include "kit/server/ZBServer.h"
#include "kit/server/KitServerProcess.h"
#include "kit/server/ServerTestSupport.h"

namespace kit {
namespace {

using Json = nlohmann::json;

// The server's script, keyed by request path. Plain entries give the fields of the answer,
// "record" replaces the whole answer, "status" sets the HTTP status, and "bad" names a way to
// damage the body. The sensitive-word path is absent because the word list answers it.
constexpr const char* kAnswers = R"({
  "/user/profile": {"code": 0, "msg": "ok", "data": {"name": "Ann"}, "ts": 77},
  "/busy":         {"code": 7, "msg": "try later"},
  "/nocode":       {"record": {"msg": "an answer without a code", "data": {"x": 1}}},
  "/down":         {"status": 500, "msg": "the body, not for the caller"},
  "/nothex":       {"bad": "not-hex"},
  "/odd":          {"bad": "odd-length", "code": 4, "msg": "odd"},
  "/badlength":    {"bad": "bad-length"},
  "/notjson":      {"bad": "not-json"},
  "/shape":        {"record": [1, 2, 3]},
  "/upper":        {"upper": true, "code": 5, "msg": "upper"}
})";

using kittest::Answer;
using kittest::Record;

// One server process and one log serve all tests of the suite, while the client's settings are
// renewed for each test. A test posts, lets the answers come in, then compares what the callback
// got with what the server logged.
class KitServerEndToEnd : public kittest::KitTest {
protected:
    static void SetUpTestSuite() {
        dir_ = std::make_unique<storage_test::TempDir>();
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the server starts and reads it.
        std::ofstream(dir_->path / "answers.json") << kAnswers;
        std::ofstream(dir_->path / "words.txt") << "evil\nbadword\n";
        server_ = std::make_unique<kittest::KitServerProcess>(
            KITSERVER_EXE,
            std::vector<std::string>{"--answers", (dir_->path / "answers.json").string(), "--words",
                                     (dir_->path / "words.txt").string()},
            (dir_->path / "kitserver.log").string());
    }
    static void TearDownTestSuite() {
        // The server goes first, since its log and its input files lie in the directory that the
        // next line removes.
        server_.reset();
        dir_.reset();
    }
    void SetUp() override {
        KitTest::SetUp();
        // An empty address means the server never came up; the assertion ends the test here and
        // prints the server's output and log.
        ASSERT_NE(server_->url(), "") << "kitserver did not start: " << server_->output() << Log();
        // The settings are shared by the whole process, so each test starts from the defaults and
        // changes only the address.
        ZBServer::Settings() = ZBServerSettings{};
        ZBServer::Settings().baseUrl = server_->url();
    }
    void TearDown() override {
        KitTest::TearDown();
        ZBServer::Settings() = ZBServerSettings{};
        // The backend check is static as well and would otherwise still be set for tests that run
        // later.
        ZBSensitive::SetBackendCheck(nullptr);
    }

    static std::string Log() {
        std::ifstream in(dir_->path / "kitserver.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    /// The server's log line of the latest request to `path`.
    static Json Logged(const std::string& path) {
        // Stays null if the path was never requested. Each later match overwrites the earlier one,
        // so the last request wins.
        Json found;
        std::istringstream lines(Log());
        for (std::string line; std::getline(lines, line);) {
            // With exceptions turned off, a line that is not JSON yields a discarded value, which
            // is no object and is skipped.
            Json entry = Json::parse(line, nullptr, false);
            if (entry.is_object() && entry.value("path", "") == path) found = entry;
        }
        return found;
    }

    void Settle() { kittest::Settle(*this); }
    // Sends one request and returns what its callback recorded. The recorder writes into a local,
    // so Settle has to bring the answer in before the function returns.
    Answer Post(const std::string& path, ZBServer::Fields args = nullptr) {
        Answer a;
        ZBServer::Instance()->Post<Json>(path, std::move(args), Record(a));
        Settle();
        return a;
    }

    // Static, because the suite's setup runs before any fixture object exists.
    static inline std::unique_ptr<storage_test::TempDir> dir_;
    static inline std::unique_ptr<kittest::KitServerProcess> server_;
};

TEST_F(KitServerEndToEnd, RequestWithNoFieldsCarriesTheFortyFieldsAndASignatureTheServerAccepts) {
    const Answer a = Post("/user/profile");
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.code, 0) << a.msg;
    EXPECT_EQ(a.msg, "ok");
    EXPECT_EQ(a.data, (Json{{"name", "Ann"}}));
    const Json logged = Logged("/user/profile");
    EXPECT_EQ(logged["accepted"], true) << logged.dump();
    EXPECT_EQ(logged["fields"].size(), 41u) << "forty common fields and the signature";
}

TEST_F(KitServerEndToEnd, CallersCommonFieldIsKeptAndSignedAndItsSignatureReplaced) {
    const Answer a = Post("/busy", {{"channel", "amazon"}, {"sign", "forged"}, {"level", 3}});
    // Three kinds of field at once: "channel" overrides one of the common fields, "sign" must not
    // survive, and "level" is an addition of the caller's.
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.code, 7) << a.msg << ": a code of the backend's own is passed on";
    EXPECT_EQ(a.msg, "try later");
    const Json logged = Logged("/busy");
    // The server checks the signature over the fields it received, so acceptance shows that the
    // caller's values were in place before the client signed.
    EXPECT_EQ(logged["accepted"], true) << logged.dump();
    EXPECT_EQ(logged["fields"]["channel"], "amazon");
    EXPECT_NE(logged["fields"]["sign"], "forged");
    EXPECT_EQ(logged["fields"]["level"], 3);
}

TEST_F(KitServerEndToEnd, EachAnswerReachesItsCallbackOnce) {
    struct Case {
        const char* path;
        std::int32_t code;
        std::string msg;  // the text the callback gets starts with this
    };
    const std::vector<Case> cases = {
        {"/nocode", -1, "an answer without a code"},
        {"/down", -1, "HTTP status 500"},  // the transport's text, not the body
        {"/nothex", -1, ""},               // unreadable: the answer's own text
        {"/odd", 4, "odd"},                // the fill digit makes it whole again
        {"/badlength", -1, ""},
        {"/notjson", -1, ""},
        {"/shape", -1, ""},
        {"/upper", 5, "upper"},
    };
    // Sized before the first post: each recorder refers to its element, and a vector that grew
    // would move the elements away.
    std::vector<Answer> answers(cases.size());
    // All requests are sent before any answer is awaited, so an answer delivered to the wrong
    // callback would show up in the counts or codes.
    for (std::size_t i = 0; i < cases.size(); ++i)
        ZBServer::Instance()->Post<Json>(cases[i].path, nullptr, Record(answers[i]));
    Settle();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(answers[i].calls, 1) << cases[i].path;
        EXPECT_EQ(answers[i].code, cases[i].code) << cases[i].path << ": " << answers[i].msg;
        // rfind with position 0 tests for a prefix. An empty expected text matches anything, so
        // for those cases only the code and the data are pinned.
        EXPECT_EQ(answers[i].msg.rfind(cases[i].msg, 0), 0u) << cases[i].path << ": " << answers[i].msg;
        EXPECT_EQ(answers[i].msg.find("not for the caller"), std::string::npos) << cases[i].path;
        // Index 0 is /nocode, which also ends with -1 but does carry data; it is checked after the
        // loop.
        if (cases[i].code == -1 && i > 0) {
            EXPECT_TRUE(answers[i].data.is_null()) << cases[i].path << ": an empty data record";
        }
    }
    EXPECT_EQ(answers[0].data, (Json{{"x", 1}})) << "a record without a code still gives its data";
}

TEST_F(KitServerEndToEnd, SensitiveWordFrontIsAnsweredFromTheWordList) {
    // The result is unused: the call is there to bring the client up before the word check needs
    // it.
    ZBServer::Instance();
    std::vector<std::pair<bool, std::string>> got;
    auto record = [&](bool passed, const std::string& text) { got.emplace_back(passed, text); };
    ZBSensitive::Instance()->CheckSensitiveWords("hello", ZBSensitive::SensitiveType::NickName, record,
                                                 ZBSensitive::SensitiveAppType::app);
    Settle();
    // The list has "evil" in lower case and the text has "Evil", so the match must ignore case.
    ZBSensitive::Instance()->CheckSensitiveWords("an Evil name", ZBSensitive::SensitiveType::Chat, record,
                                                 ZBSensitive::SensitiveAppType::wx_app);
    // Settling after each check fixes the order of the results and makes the second request the
    // latest one in the log.
    Settle();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (std::pair<bool, std::string>{true, "hello"}));
    EXPECT_FALSE(got[1].first);
    const Json logged = Logged("/sensitive/check");
    // The latest request is the second one, so Chat travels as 2 and wx_app as 1.
    EXPECT_EQ(logged["fields"]["type"], 2);
    EXPECT_EQ(logged["fields"]["app_type"], 1);
}

// Runs the lab program as a separate process against the same server, then reads both the summary
// it prints last and the server's log.
TEST_F(KitServerEndToEnd, KitLabTalksToTheBackendHeadless) {
    const auto scratch = dir_->path / "lab";
    std::filesystem::create_directories(scratch);
    const std::string script = (scratch / "script.json").string();
    // The four steps count from 0 in the summary. The first three call the backend client
    // directly, the last goes through the facade.
    std::ofstream(script) << R"([
        {"at": 0.5, "call": "ServerPost", "args": ["/user/profile", {"level": 3}, {"X-Trace": "lab"}]},
        {"at": 0.5, "call": "ServerPost", "args": ["/down", {}, {}]},
        {"at": 1, "call": "ServerCheckSensitiveWords", "args": [{"text": "badword here"}]},
        {"at": 1, "call": "CheckSensitiveWords", "args": ["nick", "NickName", "app"]}
    ])";
    const auto r = apptest::RunProgram(std::string(TL_BINARY_DIR) + "/app/kit-lab/kit-lab",
                                       {"--headless", "--script", script, "--save-dir", (scratch / "save").string(),
                                        "--backend", server_->url()},
                                       scratch);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Json summary = apptest::LastLine(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;
    const Json& backend = summary["backend"];
    // Three entries for four steps: the facade's check is reported among the callbacks instead.
    ASSERT_EQ(backend.size(), 3u) << backend.dump();
    // Exactly one answer each, asserted before the lines below read element 0.
    for (const auto& request : backend) ASSERT_EQ(request["answers"].size(), 1u) << request.dump();
    EXPECT_EQ(backend[0]["path"], "/user/profile");
    EXPECT_EQ(backend[0]["answers"][0]["code"], 0);
    EXPECT_EQ(backend[0]["answers"][0]["msg"], "ok");
    EXPECT_EQ(backend[0]["answers"][0]["data"], (Json{{"name", "Ann"}}));
    EXPECT_EQ(backend[1]["answers"][0]["code"], -1);
    EXPECT_EQ(backend[1]["answers"][0]["msg"], "HTTP status 500");
    // The program reports {} here, whereas the in-process callbacks above see null for a failure.
    EXPECT_EQ(backend[1]["answers"][0]["data"], Json::object()) << "a failure's data is the empty record";
    EXPECT_EQ(backend[2]["answers"][0]["data"]["has_sensitive"], true);
    // The facade's sensitive-word check went to the backend too.
    bool facadeAnswered = false;
    for (const auto& c : summary["callbacks"])
        if (c["step"] == 3) facadeAnswered = c["args"] == Json::array({true, "nick"});
    EXPECT_TRUE(facadeAnswered) << summary["callbacks"].dump();
    // An earlier test may have posted to this path too; Logged returns the latest entry, which is
    // this program's.
    EXPECT_EQ(Logged("/user/profile")["headers"]["X-Trace"], "lab");
}

}  // namespace
}  // namespace kit
