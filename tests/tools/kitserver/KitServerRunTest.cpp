// kitserver as the kit meets it: started on a free loopback port, sent
// requests built here from the protocol's rules, its answers read back.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/crypto/Crypto.h"
#include "tools/kitserver/KitServerSettings.h"
#include "tools/kitserver/WireCipher.h"

// POSIX leaves this declaration to the program; it is passed on so that the child gets the test's
// environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using kitserver::WireCipher;

// The keys the server uses when no flag or settings file gives others, so requests signed and
// enciphered with them are accepted by a plain start.
const kitserver::KitServerSettings kDefaults;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One kitserver child: its first stdout line read, its stderr in a file.
class KitServerProcess {
public:
    explicit KitServerProcess(const fs::path& dir) : dir_(dir) {}
    // Stops a child still running when a test returns early, so no server outlives its test.
    ~KitServerProcess() { Stop(); }

    // The first stdout line, or empty when the server ended without one.
    std::string Start(const std::vector<std::string>& args) {
        std::vector<std::string> all = {std::string(TL_BINARY_DIR) + "/tools/kitserver/kitserver"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0) return {};
        const std::string err = (dir_ / "stderr.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's write end. Standard error goes to a file
        // that is emptied at each start, so Log shows the latest child's output alone.
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int rc = posix_spawn(&pid_, all[0].c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its copy of the write end. While it stayed open, a child that
        // ended without printing would not give end of file, and the read below would wait out its
        // time limit.
        close(fds[1]);
        if (rc != 0) {
            // With pid_ at -1 a later Stop returns at once instead of signalling some process.
            close(fds[0]);
            pid_ = -1;
            return {};
        }
        std::string line;
        // Read byte by byte so that reading stops exactly at the line end. The 60 seconds apply to
        // each wait, not to the whole line.
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 60000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') line.push_back(c);
        close(fds[0]);
        // The port is taken only when nothing but digits follows the prefix; otherwise port_ stays
        // as it was, 0 on a first start, which the fixture treats as a failed start.
        const std::string start = "kitserver listening on http://127.0.0.1:";
        if (line.rfind(start, 0) == 0 && line.size() > start.size() &&
            line.find_first_not_of("0123456789", start.size()) == std::string::npos)
            port_ = std::stoi(line.substr(start.size()));
        return line;
    }

    // Stops it as a terminal's Ctrl-C would; its exit code.
    int Stop(int sig = SIGTERM) {
        // Stopping twice is allowed: with no child left it returns the exit code remembered from
        // before.
        if (pid_ <= 0) return exit_;
        kill(pid_, sig);
        int status = 0;
        waitpid(pid_, &status, 0);
        // Once waited for, the process id may be given to another process, so it is forgotten and
        // the destructor sends no signal to it.
        pid_ = -1;
        // A death by signal is mapped as shells do: SIGTERM (15) gives 143. A result of 0
        // therefore shows that the server caught the signal and ended by itself.
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return exit_;
    }

    // Runs to its end (bad flags); the exit code.
    int Wait() {
        // Sends no signal, so it blocks until the child ends. -1 means it was killed by a signal;
        // exit_ is not updated.
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int Port() const { return port_; }
    // The most memory it has held so far, in KiB (VmHWM); 0 when unknown.
    long PeakKiB() const {
        // Without /proc, or with the child gone, no line is found and 0 comes back. The line looks
        // like "VmHWM:   5120 kB"; std::stol skips the blanks and stops at the unit.
        std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
        return 0;
    }
    std::string Log() const { return ReadFile(dir_ / "stderr.txt"); }

private:
    fs::path dir_;
    pid_t pid_ = -1;
    int port_ = 0;
    int exit_ = -1;
};

// The fields a kit request carries, signed as the rules say: MD5 of the
// signing key and the eight signed fields joined by '&', non-ASCII as '?'.
Json Signed(Json fields, const std::string& signingKey = kDefaults.signingKey) {
    // The order is part of the signature: the same values in another order give another hash.
    // Fields outside this list travel unsigned.
    const char* signedKeys[] = {"os", "ss_app_id", "channel", "app_version", "version_code", "api_version", "token", "ts"};
    const Json base = {{"os", "android"},     {"ss_app_id", "demo-app"}, {"channel", "google_play"},
                       {"app_version", "1.2.3"}, {"version_code", ""},     {"api_version", "1"},
                       {"token", ""},            {"ts", "1767100000"}};
    // Fills in what the caller left out; values the caller gave win.
    for (auto it = base.begin(); it != base.end(); ++it)
        if (!fields.contains(it.key())) fields[it.key()] = it.value();
    std::string text = signingKey;
    for (const char* k : signedKeys) {
        // Values that are not strings are signed as their JSON text, so the number 1 counts as
        // "1".
        std::string v = fields[k].is_string() ? fields[k].get<std::string>() : fields[k].dump();
        std::string ascii;
        // In UTF-8 a byte from 0xC0 up starts a multi-byte character and gives one '?'; the bytes
        // 0x80 to 0xBF that follow give nothing. "café" is thus signed as "caf?".
        for (std::size_t i = 0; i < v.size(); ++i) {
            auto b = static_cast<unsigned char>(v[i]);
            if (b < 0x80) ascii += v[i];
            else if (b >= 0xC0) ascii += '?';
        }
        text += "&" + ascii;
    }
    fields["sign"] = platform::Crypto::Md5Hex(text);
    return fields;
}

std::string Payload(const Json& fields, const std::string& cipherKey = kDefaults.cipherKey) {
    return WireCipher::ToHex(WireCipher::Encrypt(fields.dump(), cipherKey));
}

// The answer record in an answer body; null when it is none.
Json Record(const std::string& body, const std::string& cipherKey = kDefaults.cipherKey) {
    // Text that deciphers but is not JSON comes back as a discarded value, since parsing is told
    // not to throw; is_object() is false for that and for null.
    auto bytes = WireCipher::FromHex(body);
    if (!bytes) return nullptr;
    auto plain = WireCipher::Decrypt(*bytes, cipherKey);
    if (!plain) return nullptr;
    return Json::parse(*plain, nullptr, false);
}

// A plain TCP client, for what an HTTP library would not send.
class RawClient {
public:
    explicit RawClient(int port) {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<std::uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~RawClient() {
        if (fd_ >= 0) close(fd_);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Send(const std::string& bytes) {
        for (std::size_t done = 0; done < bytes.size();) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection
            // the server has closed into an error return; otherwise SIGPIPE would end the test
            // program.
            const ssize_t n = send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Everything until the server ends the connection (a generous guard for a loaded machine).
    std::string ReadToEnd() {
        std::string out;
        char buf[4096];
        pollfd p{fd_, POLLIN, 0};
        // The 30 seconds start again with each piece received. End of stream, an error and a
        // time-out all end the loop, and what arrived until then is returned.
        while (poll(&p, 1, 30000) > 0) {
            const ssize_t n = recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }
    // Whether the server has ended the connection (checked without waiting).
    bool Dropped() {
        char buf[4096];
        // Bytes still waiting are read and thrown away, because the end of the connection shows
        // only after them; an answer drained here is lost to ReadToEnd. Would-block means the
        // connection is still open.
        for (;;) {
            const ssize_t n = recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
            if (n == 0) return true;
            if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
        }
    }
    bool Connected() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

class KitServerRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run side by side apart; a folder left by an
        // earlier run is cleared first.
        dir_ = fs::temp_directory_path() / ("kitserver-test-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        server_ = std::make_unique<KitServerProcess>(dir_);
    }
    void TearDown() override {
        if (!::testing::Test::HasFailure()) fs::remove_all(dir_);
    }

    fs::path Write(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    void Start(std::vector<std::string> args = {}) {
        // Port 0 lets the system pick a free one, which the server then announces on its first
        // line.
        args.insert(args.begin(), {"--port", "0"});
        std::string line = server_->Start(args);
        ASSERT_GT(server_->Port(), 0) << line << "\n" << server_->Log();
    }

    httplib::Result Post(const std::string& path, const std::string& payload, const std::string& flag = "true") {
        httplib::Client client("127.0.0.1", server_->Port());
        client.set_read_timeout(60);
        // The protocol carries its data in headers; the body stays empty. `flag` lets a test claim
        // the payload is not enciphered.
        httplib::Headers h = {{"X-Zb-Payload", payload}, {"X-Zb-Encrypted", flag}};
        return client.Post(path.c_str(), h, "", "application/json");
    }

    // A signed request with `fields`; its answer record (null when none).
    Json Ask(const std::string& path, Json fields = Json::object()) {
        auto r = Post(path, Payload(Signed(std::move(fields))));
        if (!r || r->status != 200) return nullptr;
        return Record(r->body);
    }

    fs::path dir_;
    std::unique_ptr<KitServerProcess> server_;
};

TEST_F(KitServerRun, AnnouncesItsPortAndStopsCleanly) {
    Start();
    EXPECT_EQ(Ask("/any")["code"], 0);
    // Uncaught, SIGINT would give 128 + 2 = 130; 0 shows an orderly end.
    EXPECT_EQ(server_->Stop(SIGINT), 0);
    EXPECT_NE(server_->Log().find("\"path\":\"/any\""), std::string::npos);
}

TEST_F(KitServerRun, HelpAndBadFlags) {
    EXPECT_EQ(server_->Start({"--help"}).rfind("Usage: kitserver", 0), 0u);
    EXPECT_EQ(server_->Wait(), 0);
    for (std::vector<std::string> bad :
         {std::vector<std::string>{"--port", "70000"}, {"--frobnicate"}, {"--words"},
          {"--answers", (dir_ / "missing.json").string()},
          {"--answers", Write("deep.json", "{\"/a\": {\"data\": " + std::string(50000, '[') + std::string(50000, ']') + "}}").string()},
          {"--max-connections", "0"}, {"--request-timeout", "-1"}, {"--request-timeout", "soon"},
          // Never-ending or oversized where a file of its own should be: refused unread, not read until memory runs out.
          {"--answers", "/dev/zero"}, {"--settings", "/dev/zero"}, {"--words", "/dev/zero"},
          {"--words", Write("huge.txt", std::string((8u << 20) + 1, 'w')).string()}}) {
        // Started without the fixture's --port 0, since these runs must end before they listen: no
        // line on stdout and exit code 2.
        EXPECT_EQ(server_->Start(bad), "");
        EXPECT_EQ(server_->Wait(), 2) << bad[0] << " " << (bad.size() > 1 ? bad[1] : "");
    }
    // Each start empties the log, so this is the message for the last case, a file one byte past 8
    // MiB = 8388608.
    EXPECT_NE(server_->Log().find("holds more than 8388608 bytes"), std::string::npos) << server_->Log();
}

TEST_F(KitServerRun, AcceptsAGoodSignatureAndLogsTheFieldsButNoKey) {
    Start();
    // `channel` is a signed field, so this passes only when the server replaces non-ASCII
    // characters the same way as Signed does.
    Json answer = Ask("/user/info", {{"nickname", "Zo\xc3\xab"}, {"channel", "caf\xc3\xa9"}});
    ASSERT_TRUE(answer.is_object());
    EXPECT_EQ(answer["code"], 0);
    EXPECT_EQ(answer["msg"], "");
    EXPECT_EQ(answer["data"], Json::object());
    EXPECT_TRUE(answer["ts"].is_number_integer());
    ASSERT_EQ(server_->Stop(), 0);
    const std::string log = server_->Log();
    EXPECT_NE(log.find("\"nickname\":\"Zo\xc3\xab\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"accepted\":true"), std::string::npos);
    EXPECT_EQ(log.find(kDefaults.signingKey), std::string::npos);
    EXPECT_EQ(log.find(kDefaults.cipherKey), std::string::npos);
}

TEST_F(KitServerRun, RefusesWhatABackendMust) {
    Start();
    Json tampered = Signed({{"score", "10"}});
    tampered["app_version"] = "9.9.9";  // changed after signing
    Json unsigned_ = Signed(Json::object());
    unsigned_.erase("sign");
    Json missing = Signed(Json::object());
    missing.erase("ts");
    // `code` is the one inside the enciphered answer record; the HTTP status is 200 in all of
    // these cases.
    struct Case {
        const char* what;
        std::string payload;
        int code;
    } cases[] = {
        {"nested 50,000 deep in a field",
         WireCipher::ToHex(WireCipher::Encrypt("{\"a\":" + std::string(50000, '[') + std::string(50000, ']') + "}",
                                               kDefaults.cipherKey)),
         400},
        {"wrong signing key", Payload(Signed(Json::object(), "another signing key")), 401},
        {"field changed after signing", Payload(tampered), 401},
        {"no signature", Payload(unsigned_), 401},
        {"signed field missing", Payload(missing), 400},
        {"wrong cipher key", Payload(Signed(Json::object()), "another cipher k"), 400},
        {"not hex", "not hex at all", 400},
        {"odd length", Payload(Signed(Json::object())).substr(1), 400},
        {"not a JSON object", WireCipher::ToHex(WireCipher::Encrypt("[1,2]", kDefaults.cipherKey)), 400},
    };
    // The deep one first: the cases after it show the server still up.
    for (const auto& c : cases) {
        auto r = Post("/user/info", c.payload);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, 200) << c.what;
        Json answer = Record(r->body);
        ASSERT_TRUE(answer.is_object()) << c.what;
        EXPECT_EQ(answer["code"], c.code) << c.what;
        EXPECT_FALSE(answer["msg"].get<std::string>().empty()) << c.what;
    }
    auto noPayload = httplib::Client("127.0.0.1", server_->Port()).Post("/user/info", "", "application/json");
    ASSERT_TRUE(noPayload);
    EXPECT_EQ(Record(noPayload->body)["code"], 400);
    auto notFlagged = Post("/user/info", Payload(Signed(Json::object())), "false");
    ASSERT_TRUE(notFlagged);
    EXPECT_EQ(Record(notFlagged->body)["code"], 400);
}

TEST_F(KitServerRun, KeysFromTheKitsSettingsFileAndFlags) {
    // The two keys come by different routes, the cipher key from the file and the signing key from
    // the flag, and both must replace the defaults.
    Start({"--settings", Write("zb_server.json", R"({"baseUrl": "http://127.0.0.1:9", "cipherKey": "other cipher key"})").string(),
           "--signing-key", "other signing key"});
    auto r = Post("/a", Payload(Signed(Json::object(), "other signing key"), "other cipher key"));
    ASSERT_TRUE(r);
    EXPECT_EQ(Record(r->body, "other cipher key")["code"], 0);
    // Enciphered with the default key, which this server does not use: the payload cannot be read,
    // so the code is 400 and not 401.
    r = Post("/a", Payload(Signed(Json::object())));
    ASSERT_TRUE(r);
    EXPECT_EQ(Record(r->body, "other cipher key")["code"], 400);
    ASSERT_EQ(server_->Stop(), 0);
    EXPECT_EQ(server_->Log().find("other signing key"), std::string::npos);
}

TEST_F(KitServerRun, SensitiveWordsFoundAndNotFound) {
    // Words are lines stripped of blanks and the carriage return, and matched inside the text
    // without regard to case. The empty lines must not become words, as an empty word would be
    // found in any text.
    Start({"--words", Write("words.txt", "badword\n  Rude Thing \r\n\n").string()});
    struct Case {
        const char* text;
        bool found;
    } cases[] = {{"a perfectly nice name", false}, {"xxBADWORDxx", true}, {"so rude thing", true}, {"", false}};
    for (const auto& c : cases) {
        Json answer = Ask("/sensitive/check", {{"text", c.text}, {"type", 1}, {"app_type", 0}});
        ASSERT_TRUE(answer.is_object()) << c.text;
        EXPECT_EQ(answer["code"], 0) << c.text;
        EXPECT_EQ(answer["data"]["has_sensitive"], c.found) << c.text;
        EXPECT_EQ(answer["data"]["content"], c.text);
    }
    EXPECT_EQ(Ask("/sensitive/check")["code"], 400);  // nothing to check
}

TEST_F(KitServerRun, CannedAnswersAsScripted) {
    Start({"--answers", Write("answers.json", R"({
        "/profile": {"code": 5, "msg": "try later", "data": {"name": "Ann", "level": 3}},
        "/down": {"status": 500, "code": 0},
        "/garbage": {"body": "%%% not hex %%%"},
        "/nothex": {"bad": "not-hex"},
        "/odd": {"bad": "odd-length", "code": 0, "data": {"ok": true}},
        "/badlength": {"bad": "bad-length"},
        "/notjson": {"bad": "not-json"},
        "/nocode": {"record": {"msg": "no code here", "data": {}}},
        "/upper": {"upper": true, "data": {"x": 1}}
    })").string()});
    Json profile = Ask("/profile");
    EXPECT_EQ(profile["code"], 5);
    EXPECT_EQ(profile["msg"], "try later");
    EXPECT_EQ(profile["data"], Json({{"name", "Ann"}, {"level", 3}}));

    // Falls back to an empty response when the exchange failed, so the checks below fail without
    // reading through a null result.
    auto post = [&](const char* path) {
        auto r = Post(path, Payload(Signed(Json::object())));
        EXPECT_TRUE(r) << path;
        return r ? *r : httplib::Response{};
    };
    EXPECT_EQ(post("/down").status, 500);
    EXPECT_EQ(post("/garbage").body, "%%% not hex %%%");
    EXPECT_FALSE(WireCipher::FromHex(post("/nothex").body).has_value());

    std::string odd = post("/odd").body;
    ASSERT_EQ(odd.size() % 2, 1u);
    // A 0 put in front makes the answer readable again: the odd-length form lacks a leading zero
    // digit.
    EXPECT_EQ(Record("0" + odd)["data"], Json({{"ok", true}}));

    // This one is proper hex, so the failure has to come from the cipher step.
    auto badLength = WireCipher::FromHex(post("/badlength").body);
    ASSERT_TRUE(badLength.has_value());
    EXPECT_FALSE(WireCipher::Decrypt(*badLength, kDefaults.cipherKey).has_value());

    auto notJson = WireCipher::Decrypt(*WireCipher::FromHex(post("/notjson").body), kDefaults.cipherKey);
    ASSERT_TRUE(notJson.has_value());
    EXPECT_TRUE(Json::parse(*notJson, nullptr, false).is_discarded());

    Json noCode = Record(post("/nocode").body);
    EXPECT_FALSE(noCode.contains("code"));
    EXPECT_EQ(noCode["msg"], "no code here");

    std::string upper = post("/upper").body;
    EXPECT_EQ(upper.find_first_of("abcdef"), std::string::npos);
    EXPECT_EQ(Record(upper)["data"]["x"], 1);
}

TEST_F(KitServerRun, ADelayedAnswerHoldsUpNoOtherAndAStopEndsIt) {
    Start({"--answers", Write("answers.json", R"({"/slow": {"delay": 2, "data": {"slow": true}},
                                                  "/stall": {"delay": 3600}})").string()});
    // Each runs on its own thread. The future of std::async waits in its destructor, so the
    // stalled request must be ended by the stop below before the test can return.
    auto slow = std::async(std::launch::async, [&] { return Ask("/slow"); });
    auto stall = std::async(std::launch::async, [&] { return Post("/stall", Payload(Signed(Json::object()))); });
    // Answered while /slow still waits.
    EXPECT_EQ(Ask("/quick")["code"], 0);
    EXPECT_EQ(slow.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_EQ(slow.get()["data"]["slow"], true);
    // A stop does not wait for the stalled answer; its client hears 503, not a hang.
    EXPECT_EQ(server_->Stop(), 0);
    auto stalled = stall.get();
    // The connection may also end before an answer is read, so a missing result is accepted.
    if (stalled) {
        EXPECT_EQ(stalled->status, 503);
    }
}

TEST_F(KitServerRun, HeadersUpToWhatTheKitSendsAndNoFurther) {
    Start();
    // The largest payload header the kit sends: 256 KiB.
    Json fields = Signed({{"blob", ""}});
    // 262144 hex digits are 131072 cipher bytes, of which 4 are added by the cipher, leaving
    // 131068 for the JSON. The length with an empty blob is taken off, and each 'x' then adds one
    // byte. `blob` is not a signed field, so filling it keeps the signature valid.
    const std::size_t json = fields.dump().size();
    fields["blob"] = std::string((256u << 10) / 8 * 4 - 4 - json, 'x');
    const std::string payload = Payload(fields);
    ASSERT_EQ(payload.size(), 256u << 10);
    auto r = Post("/upload", payload);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(Record(r->body)["code"], 0);
    // Past the header limit: refused unread, whatever it holds.
    r = Post("/upload", std::string(400u << 10, 'a'));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 431);
    EXPECT_EQ(Ask("/after")["code"], 0);
    ASSERT_EQ(server_->Stop(), 0);
    EXPECT_NE(server_->Log().find("characters)"), std::string::npos) << "the long field is shortened in the log";
}

TEST_F(KitServerRun, SpeaksPlainHttpToAnyClient) {
    Start();
    const std::string payload = Payload(Signed(Json::object()));
    // Left without the closing blank line so that cases can add headers of their own.
    const std::string good = "POST /a HTTP/1.1\r\nHost: x\r\nX-Zb-Encrypted: true\r\nX-Zb-Payload: " + payload + "\r\n";
    struct Case {
        const char* what;
        std::string request;
        std::vector<std::string> statuses;  // the answers' status lines, in order, then the end
    } cases[] = {
        {"two requests in one send, the second closing", good + "\r\n" + good + "Connection: close\r\n\r\n",
         {"HTTP/1.1 200 OK", "HTTP/1.1 200 OK"}},
        {"a body behind Expect: 100-continue, read and dropped",
         good + "Connection: close\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\nhello",
         {"HTTP/1.1 100 Continue", "HTTP/1.1 200 OK"}},
        {"HTTP/1.0 closes by default", "POST /a HTTP/1.0\r\n\r\n", {"HTTP/1.1 200 OK"}},
        {"another method", "GET /a HTTP/1.1\r\n\r\n", {"HTTP/1.1 405 Method Not Allowed"}},
        {"a lone line feed", "POST /a HTTP/1.1\r\nX-A: 1\nX-B: 2\r\n\r\n", {"HTTP/1.1 400 Bad Request"}},
        {"a folded header", "POST /a HTTP/1.1\r\nX-A: 1\r\n  more\r\n\r\n", {"HTTP/1.1 400 Bad Request"}},
        {"two lengths", "POST /a HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n", {"HTTP/1.1 400 Bad Request"}},
        {"a chunked body", "POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", {"HTTP/1.1 501 Not Implemented"}},
        {"a body past 1 MiB", "POST /a HTTP/1.1\r\nContent-Length: 1048577\r\n\r\n", {"HTTP/1.1 413 Content Too Large"}},
        {"another version", "POST /a HTTP/2.0\r\n\r\n", {"HTTP/1.1 505 HTTP Version Not Supported"}},
        {"not HTTP", "hello\r\n\r\n", {"HTTP/1.1 400 Bad Request"}},
    };
    for (const auto& c : cases) {
        RawClient client(server_->Port());
        ASSERT_TRUE(client.Send(c.request)) << c.what;
        // Reads until the server closes, so a connection left open would hold the case up for the
        // 30-second guard.
        const std::string got = client.ReadToEnd();
        std::vector<std::string> statuses;
        // Finds status lines by their prefix anywhere in the bytes, so pipelined answers and the
        // interim 100 are listed in order.
        for (std::size_t at = got.find("HTTP/1."); at != std::string::npos; at = got.find("HTTP/1.", at + 1))
            statuses.push_back(got.substr(at, got.find("\r\n", at) - at));
        EXPECT_EQ(statuses, c.statuses) << c.what << ":\n" << got;
    }
    EXPECT_EQ(Ask("/after")["code"], 0);
}

TEST_F(KitServerRun, ABurstOfHugeHeadersIsRefusedEarlyAndGoodRequestsAreAnswered) {
    Start();
    // 50 clients at once, each sending a 4 MiB header: 200 MiB that the old
    // server held whole.
    const std::string huge(4u << 20, 'a');
    std::vector<std::future<int>> burst;
    for (int i = 0; i < 50; ++i)
        burst.push_back(std::async(std::launch::async, [&] {
            auto r = Post("/burst", huge);
            return r ? r->status : 0;
        }));
    // A normal request must get through while the burst is under way.
    EXPECT_EQ(Ask("/during")["code"], 0);
    for (auto& f : burst) {
        const int status = f.get();
        // Refused as too large or as too much at once; a client still sending when
        // its connection's time ran out sees the connection end (0).
        EXPECT_TRUE(status == 431 || status == 503 || status == 0) << status;
    }
    EXPECT_EQ(Ask("/after")["code"], 0);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // Each connection holds at most its header limit, all of them 16 MiB.
    EXPECT_LT(server_->PeakKiB(), 64 * 1024) << "KiB at the peak";
#endif
}

TEST_F(KitServerRun, HeaderBytesHeldAtOnceAreCapped) {
    // The short time-out ends the unfinished heads, so that reading them to the end below does not
    // take long.
    Start({"--request-timeout", "2"});
    // 60 heads of 300 KiB, each inside the per-request limit, none finished:
    // 16 MiB holds 54 of them, the rest are refused.
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 60; ++i) {
        clients.push_back(std::make_unique<RawClient>(server_->Port()));
        // No line end follows, so the server has to keep the bytes while it waits for more.
        ASSERT_TRUE(clients.back()->Send("POST /held HTTP/1.1\r\nX-Zb-Payload: " + std::string(300u << 10, 'a')));
    }
    // 54 heads take 54 * 300 = 16200 of the 16384 KiB, which leaves 184 KiB for this one.
    EXPECT_EQ(Ask("/small")["code"], 0) << "a small request still fits";
    int refused = 0;
    for (auto& c : clients) {
        const std::string got = c->ReadToEnd();  // the refusal, or nothing when dropped at the time-out
        if (got.rfind("HTTP/1.1 503 ", 0) == 0) ++refused;
        else EXPECT_EQ(got, "");
    }
    EXPECT_GE(refused, 6);
    EXPECT_EQ(Ask("/after")["code"], 0);
}

TEST_F(KitServerRun, SlowAndIdleClientsAreDroppedWhileOthersAreAnswered) {
    Start({"--request-timeout", "1", "--max-connections", "8"});
    // More slow clients than connections served: the rest wait, then get their turn and are dropped too.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 12; ++i) {
        slow.push_back(std::make_unique<RawClient>(server_->Port()));
        ASSERT_TRUE(slow.back()->Connected());
        slow.back()->Send(i % 2 ? "POST /slow HTTP/1.1\r\n" : "");  // half of them send nothing at all
    }
    // The trickle thread alone writes this until join, and the main thread reads it after. The
    // bits of a vector<bool> share bytes, so two threads could not write even different entries at
    // once.
    std::vector<bool> dropped(slow.size(), false);
    std::thread trickle([&] {
        // A header line at a time, each well inside the time-out, never the end of the head.
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int line = 0; std::chrono::steady_clock::now() < guard; ++line) {
            // A client counts as dropped when its connection is found ended or, for an odd one,
            // when the next line can no longer be sent. Lines come about every 100 ms against a
            // time-out of 1 second, so a limit restarted by each line would not drop them.
            for (std::size_t i = 0; i < slow.size(); ++i)
                if (!dropped[i] && (slow[i]->Dropped() || (i % 2 && !slow[i]->Send("X-Line: " + std::to_string(line) + "\r\n"))))
                    dropped[i] = true;
            if (std::all_of(dropped.begin(), dropped.end(), [](bool d) { return d; })) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    // Answered once a slow client's time is up and its place is free.
    EXPECT_EQ(Ask("/good")["code"], 0);
    trickle.join();
    for (std::size_t i = 0; i < slow.size(); ++i) EXPECT_TRUE(dropped[i]) << "slow client " << i;
    EXPECT_EQ(Ask("/after")["code"], 0);
}

}  // namespace
