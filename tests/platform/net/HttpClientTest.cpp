/*
 * Runs HttpClient against an HTTP server inside the test process and checks answers, failures,
 * cancelling, downloads to disk, size limits, digests, connection reuse and request groups. A test
 * sends a request with callbacks and then calls Pump in a loop, like a game's frame loop, until
 * the result it waits for has arrived; SendBlocking is the one path without a pump. The routes set
 * up in the fixture run on the server's threads, so what they record for the group test is guarded
 * by a mutex, while the large body is filled before the server starts and only read after that.
 */
#include "platform/net/HttpClient.h"

#include <chrono>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/crypto/Crypto.h"
#include "platform/net/CurlGlobal.h"
#include "platform/net/LoopbackServer.h"
#include "platform/net/TempDir.h"

using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;
using testing_support::LoopbackServer;
using testing_support::TempDir;

namespace {

// Pumps like a frame loop until the condition holds (or a generous deadline passes).
template <typename Condition>
bool PumpUntil(HttpClient& client, Condition done) {
    // Twenty seconds is above the ten-second default of Get, so a stuck request normally reports
    // its own time-out before this deadline ends the wait. The steady clock is not moved by
    // changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before each pump, so one that already holds returns at once without
    // pumping.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

HttpResponse Fetch(HttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> result;
    client.Send(std::move(request), [&](const HttpResponse& r) { result = r; });
    // If the wait fails, the test is marked as failed and a default response is returned, so
    // callers can go on checking without touching an empty optional.
    EXPECT_TRUE(PumpUntil(client, [&] { return result.has_value(); }));
    return result.value_or(HttpResponse{});
}

HttpRequest Get(const std::string& url, double timeout = 10.0) {
    HttpRequest r;
    r.url = url;
    r.timeoutSeconds = timeout;
    return r;
}

std::string ReadFile(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk, which the comparison with the
    // random-looking body needs.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The number in the path becomes the status, so one route serves success and error codes
        // alike, each with the same short body.
        server.server.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status body", "text/plain");
        });
        server.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.Nap(std::chrono::seconds(10));
            res.set_content("late", "text/plain");
        });
        server.server.Get("/drop", [](const httplib::Request&, httplib::Response& res) {
            // Announces 100000 bytes, sends 1000, then closes the connection.
            res.set_content_provider(100000, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The first call has offset 0 and writes 1000 bytes; the
                                         // next comes with offset 1000 and returns false, which
                                         // breaks off the answer with 99000 announced bytes still
                                         // missing.
                                         if (offset >= 1000) return false;
                                         std::string chunk(1000, 'x');
                                         sink.write(chunk.data(), chunk.size());
                                         return true;
                                     });
        });
        server.server.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(big, "application/octet-stream");
        });
        server.server.Get("/held/(\\d+)", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(heldMutex);
                // The increment happens first and its new value goes into the maximum, both under
                // the lock, so two handlers entering together cannot miss each other.
                maxInside = std::max(maxInside, ++inside);
                held.push_back(std::stoi(req.matches[1]));
            }
            // Sleeps outside the lock. Holding it here would let handlers in one at a time, and
            // maxInside could not rise above 1 whatever the client did. The delay makes requests
            // overlap long enough to be counted.
            server.Nap(std::chrono::milliseconds(100));
            {
                std::lock_guard lock(heldMutex);
                --inside;
            }
            res.set_content(req.matches[1], "text/plain");
        });
        server.server.Get("/empty", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("", "application/octet-stream");
        });
        server.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Sends the received token, body and content type back, so a test can see from the
            // answer what reached the server.
            res.set_header("X-Echo-Token", req.get_header_value("X-Token"));
            res.set_content(req.body, req.get_header_value("Content-Type"));
        });
        // Gives a pattern that repeats every 251 bytes: 0, 138, 25 and so on. As 251 does not
        // divide the usual power-of-two buffer sizes, a block that is lost, doubled or swapped
        // changes the content. This has to be done before Start, since handlers read the string
        // without a lock.
        for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 7919) % 251);
        server.Start();
    }

    // 3 MiB plus 17 bytes, 3145745 in all, so the body does not end on a round buffer boundary and
    // the last piece is a partial one.
    std::string big = std::string(3 * 1024 * 1024 + 17, '\0');
    // What /held/N saw: requests inside at once (most of all), and which came.
    std::mutex heldMutex;
    int inside = 0;
    int maxInside = 0;
    std::vector<int> held;
    // Declared after the data its handlers use. Members are destroyed in reverse order, so the
    // server goes before the body, the mutex and the counters.
    LoopbackServer server;
    TempDir temp;
};

TEST_F(HttpClientTest, ErrorStatusesFailWithTheirCodeAndKeepTheBody) {
    HttpClient client;
    for (int code : {400, 404, 500, 503}) {
        HttpResponse r = Fetch(client, Get(server.Url("/status/" + std::to_string(code))));
        EXPECT_FALSE(r.ok) << code;
        EXPECT_EQ(r.status, code);
        EXPECT_NE(r.error.find(std::to_string(code)), std::string::npos) << r.error;
        // An error status still delivers the server's body, so callers can read the details of a
        // refusal.
        EXPECT_EQ(r.body, "status body");
    }
    HttpResponse fine = Fetch(client, Get(server.Url("/status/200")));
    EXPECT_TRUE(fine.ok) << fine.error;
    EXPECT_EQ(fine.status, 200);
}

TEST_F(HttpClientTest, SlowAnswerHitsTheTimeOut) {
    HttpClient client;
    // The handler sleeps for 10 seconds against a limit of 0.3, so the limit ends the request. It
    // must not be reported as cancelled, which is kept for Cancel.
    HttpResponse r = Fetch(client, Get(server.Url("/slow"), 0.3));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.cancelled);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, ConnectionDroppedMidBodyFails) {
    HttpClient client;
    HttpResponse r = Fetch(client, Get(server.Url("/drop")));
    EXPECT_FALSE(r.ok);
    // The status line arrived before the connection broke, so the status alone says 200; ok is
    // what tells a whole answer from a broken one.
    EXPECT_EQ(r.status, 200);
    EXPECT_FALSE(r.error.empty());
    EXPECT_LT(r.bytesReceived, 100000u);
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithAnErrorText) {
    // Starting and stopping a second server gives an address where nobody listens any more, so
    // connecting is refused.
    LoopbackServer closed;
    closed.Start();
    const std::string url = closed.Url("/x");
    closed.Stop();
    HttpClient client;
    HttpResponse r = Fetch(client, Get(url));
    EXPECT_FALSE(r.ok);
    // Status 0 means that no HTTP answer came at all.
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpClientTest, CancelledRequestReportsCancelledExactlyOnce) {
    HttpClient client;
    int calls = 0;
    HttpResponse seen;
    auto id = client.Send(Get(server.Url("/slow")), [&](const HttpResponse& r) {
        ++calls;
        seen = r;
    });
    // One pump before the cancel, so that the request is past Send when it is withdrawn.
    client.Pump();
    client.Cancel(id);
    ASSERT_TRUE(PumpUntil(client, [&] { return calls > 0; }));
    // Keeps pumping after the first report, so that a second one would be counted.
    for (int i = 0; i < 20; ++i) client.Pump();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seen.cancelled);
    EXPECT_FALSE(seen.ok);
    EXPECT_EQ(client.Pending(), 0u);
    client.Cancel(id);  // unknown by now: no effect
    // The next request (on the handle the cancelled one leaves) starts clean.
    HttpResponse next = Fetch(client, Get(server.Url("/big")));
    EXPECT_TRUE(next.ok) << next.error;
    // Compares the whole body, so bytes or settings left over from the cancelled request would
    // show.
    EXPECT_EQ(next.body, big);
}

TEST_F(HttpClientTest, PostSendsBodyAndHeaders) {
    HttpClient client;
    HttpRequest post;
    post.method = HttpRequest::Method::Post;
    post.url = server.Url("/echo");
    post.body = std::string("{\"a\":1}") + std::string(70000, 'b');  // larger than one socket buffer
    post.headers = {{"Content-Type", "application/json"}, {"X-Token", "abc123"}};
    HttpResponse r = Fetch(client, post);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, post.body);
    // The server sent the name as X-Echo-Token; finding it in lower case shows that the look-up
    // ignores case.
    EXPECT_EQ(r.Header("x-echo-token"), "abc123");
    EXPECT_EQ(r.Header("Content-Type"), "application/json");
}

TEST_F(HttpClientTest, HeaderWithLineBreakIsRefusedNotSent) {
    HttpClient client;
    HttpRequest post;
    post.method = HttpRequest::Method::Post;
    post.url = server.Url("/echo");
    // Sent as it is, this value would end its line early and turn the rest into a header of its
    // own. The request has to fail with status 0, without an answer from the server.
    post.headers = {{"X-Token", "a\r\nX-Injected: 1"}};
    HttpResponse r = Fetch(client, post);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("invalid header"), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, StreamsBodyIntoFileWithRisingProgress) {
    HttpClient client;
    HttpRequest req = Get(server.Url("/big"));
    req.downloadPath = temp / "big.bin";
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
    std::optional<HttpResponse> result;
    client.Send(req, [&](const HttpResponse& r) { result = r; },
                [&](std::uint64_t got, std::uint64_t total) {
                    // The progress callback looks at the result the completion callback sets,
                    // which checks the order of the two: no progress may come after the end.
                    EXPECT_FALSE(result.has_value()) << "progress after completion";
                    progress.emplace_back(got, total);
                });
    ASSERT_TRUE(PumpUntil(client, [&] { return result.has_value(); }));
    ASSERT_TRUE(result->ok) << result->error;
    // With a download path the bytes go to the file and the body in memory stays empty;
    // bytesReceived still counts them.
    EXPECT_TRUE(result->body.empty());
    EXPECT_EQ(result->bytesReceived, big.size());
    EXPECT_EQ(ReadFile(req.downloadPath), big);
    ASSERT_FALSE(progress.empty());
    // Strictly rising, so a report that repeats the same byte count fails too.
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_LT(progress[i - 1].first, progress[i].first);
    EXPECT_EQ(progress.back().second, big.size());
    // The last report may stay below the full size, so a progress bar must take its end from the
    // completion callback and not from reaching the total.
    EXPECT_LE(progress.back().first, big.size());
}

TEST_F(HttpClientTest, EmptyBodyStillCreatesTheDownloadFile) {
    HttpClient client;
    HttpRequest req = Get(server.Url("/empty"));
    req.downloadPath = temp / "empty.bin";
    HttpResponse r = Fetch(client, req);
    ASSERT_TRUE(r.ok) << r.error;
    // No body bytes arrive here, so creating the file cannot depend on the first write.
    EXPECT_TRUE(std::filesystem::exists(req.downloadPath));
    EXPECT_EQ(std::filesystem::file_size(req.downloadPath), 0u);
}

TEST_F(HttpClientTest, ErrorBodyIsNotWrittenToTheDownloadFile) {
    HttpClient client;
    HttpRequest req = Get(server.Url("/status/404"));
    req.downloadPath = temp / "missing.bin";
    HttpResponse r = Fetch(client, req);
    EXPECT_FALSE(r.ok);
    // Although a download path is set, the body of an error answer is kept in memory, so an error
    // page cannot be taken for the downloaded file.
    EXPECT_EQ(r.body, "status body");
    EXPECT_FALSE(std::filesystem::exists(req.downloadPath));
}

TEST_F(HttpClientTest, WriteErrorsFailTheDownload) {
    struct Case {
        std::string path;
        std::string expected;
    };
    // The two paths fail at different steps: on Linux /dev/full can be opened but refuses writes,
    // while the missing folder already stops the file from being opened.
    const Case cases[] = {
        {"/dev/full", "cannot write"},  // a full disk
        {temp / "no-such-folder/file.bin", "cannot open"},
    };
    HttpClient client;
    for (const auto& c : cases) {
        HttpRequest req = Get(server.Url("/big"));
        req.downloadPath = c.path;
        HttpResponse r = Fetch(client, req);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    }
}

// A body stops at its limit, in memory or on disk; an error answer keeps its
// status as the cause however long its body is.
TEST_F(HttpClientTest, BodyLimitEndsTheAnswerAndErrorStatusesStayTheCause) {
    struct Case {
        std::string path;
        std::uint64_t limit;
        bool toFile;
        bool ok;
        std::string error;
    };
    // The limit is inclusive: the third case allows exactly the size of the big body and succeeds.
    // "status body" has 11 characters, well over the limit of 4, yet the error has to name the
    // status and not the size.
    const Case cases[] = {
        {"/big", 1000, false, false, "larger than the 1000 bytes"},
        {"/big", 1000, true, false, "larger than the 1000 bytes"},
        {"/big", 3 * 1024 * 1024 + 17, true, true, ""},
        {"/status/404", 4, false, false, "HTTP status 404"},
        {"/status/503", 4, true, false, "HTTP status 503"},
    };
    HttpClient client;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " limit " + std::to_string(c.limit) + (c.toFile ? " to file" : ""));
        HttpRequest req = Get(server.Url(c.path));
        req.maxBodyBytes = c.limit;
        // Builds a flat name such as big1000.bin or sta4.bin. The full path of a status route
        // contains a slash and would point into a folder that does not exist.
        if (c.toFile) req.downloadPath = temp / (c.path.substr(1, 3) + std::to_string(c.limit) + ".bin");
        HttpResponse r = Fetch(client, req);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_LE(r.body.size(), c.limit);
        // A failed download may leave no file, so the size is checked only where there is one.
        if (c.toFile && std::filesystem::exists(req.downloadPath)) {
            EXPECT_LE(std::filesystem::file_size(req.downloadPath), c.limit);
        }
    }
}

// The body's SHA-256 is taken as it arrives, in memory or on disk; a failed
// answer carries none.
TEST_F(HttpClientTest, BodyDigestIsTakenAsTheBytesArrive) {
    struct Case {
        std::string path;
        bool toFile;
        bool ok;
        std::string digest;
    };
    // The expected digests are computed from the same bytes the server sends. The dropped
    // connection delivers part of a body, but a digest of that part must not be handed out.
    const Case cases[] = {
        {"/big", false, true, platform::Crypto::Sha256Hex(big)},
        {"/big", true, true, platform::Crypto::Sha256Hex(big)},
        {"/empty", true, true, platform::Crypto::Sha256Hex("")},
        {"/status/404", false, false, ""},
        {"/drop", true, false, ""},
    };
    HttpClient client;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + (c.toFile ? " to file" : ""));
        HttpRequest req = Get(server.Url(c.path));
        req.sha256Body = true;
        if (c.toFile) req.downloadPath = temp / (c.path.substr(1) + ".bin");
        HttpResponse r = Fetch(client, req);
        EXPECT_EQ(r.ok, c.ok) << r.error;
        EXPECT_EQ(r.bodySha256, c.digest);
    }
    EXPECT_TRUE(Fetch(client, Get(server.Url("/big"))).bodySha256.empty()) << "only when asked";
}

// Requests one after another share one connection (kept by the client between
// them), also after a request that posted a body.
TEST_F(HttpClientTest, RequestsOneAfterAnotherReuseTheConnection) {
    HttpClient client;
    long opened = 0;
    HttpRequest post;
    post.method = HttpRequest::Method::Post;
    post.url = server.Url("/echo");
    post.body = "hello";
    // Fetch waits for each answer before the next request goes out, so a free connection is there
    // to be reused. The order covers a GET after a POST and a POST after a large download.
    for (const HttpRequest& req : {Get(server.Url("/status/200")), post, Get(server.Url("/big")), post}) {
        HttpResponse r = Fetch(client, req);
        ASSERT_TRUE(r.ok) << r.error;
        if (req.method == HttpRequest::Method::Post) {
            EXPECT_EQ(r.body, "hello");
        }
        // Adds up the connections each request had to open: 1 for the first and 0 for the three
        // after it, so a total of 1 means one shared connection.
        opened += r.newConnections;
    }
    EXPECT_EQ(opened, 1);
}

TEST_F(HttpClientTest, ManyRequestsAtOnceAllComplete) {
    HttpClient client;
    int succeeded = 0, failed = 0;
    for (int i = 0; i < 24; ++i) {
        // Of the 24 requests, the 8 whose number divides by three (0, 3, up to 21) get an error,
        // and the other 16 get the large body.
        const std::string path = i % 3 == 0 ? "/status/500" : "/big";
        // The number is captured by value, because the loop variable has moved on by the time the
        // callback runs.
        client.Send(Get(server.Url(path)), [&, i](const HttpResponse& r) {
            if (r.ok && r.body == big) ++succeeded;
            if (!r.ok && i % 3 == 0) ++failed;
        });
    }
    // The counts below rely on a request staying pending until its callback has run.
    ASSERT_TRUE(PumpUntil(client, [&] { return client.Pending() == 0; }));
    EXPECT_EQ(succeeded, 16);
    EXPECT_EQ(failed, 8);
}

// A group runs at most its limit at once, in the order sent, and goes on with
// the next the moment one ends, with nobody pumping; one cancelled while it
// waits never reaches the server and never starts.
TEST_F(HttpClientTest, GroupRunsItsLimitAtOnceAndGoesOnWithoutAPump) {
    HttpClient client;
    const HttpClient::GroupId two = client.MakeGroup(2);
    std::vector<std::string> log;
    for (int i = 0; i < 6; ++i) {
        HttpRequest req = Get(server.Url("/held/" + std::to_string(i)));
        req.group = two;
        // The empty braces stand for no progress callback; the last argument is called when the
        // request leaves the queue and starts.
        client.Send(
            req,
            [&log, i](const HttpResponse& r) {
                EXPECT_TRUE(r.ok) << r.error;
                EXPECT_EQ(r.body, std::to_string(i));
                log.push_back("done " + std::to_string(i));
            },
            {}, [&log, i] { log.push_back("start " + std::to_string(i)); });
    }
    // Takes the lock because the server's threads append to the list while this thread polls it.
    auto servedCount = [&] {
        std::lock_guard lock(heldMutex);
        return held.size();
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Only sleeps and never pumps, so all six requests can reach the server only if the client
    // moves its queue on without the caller's help.
    while (servedCount() < 6 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(servedCount(), 6u) << "the queue stopped without a pump";
    ASSERT_TRUE(PumpUntil(client, [&] { return client.Pending() == 0; }));
    {
        std::lock_guard lock(heldMutex);
        // Exactly 2: more would break the group's limit, and less would mean that the second place
        // was never used.
        EXPECT_EQ(maxInside, 2);
    }
    std::vector<std::string> starts;
    std::copy_if(log.begin(), log.end(), std::back_inserter(starts), [](const std::string& e) { return e.starts_with("start"); });
    EXPECT_EQ(starts, (std::vector<std::string>{"start 0", "start 1", "start 2", "start 3", "start 4", "start 5"}))
        << "in the order sent";
    for (int i = 0; i < 6; ++i) {
        // A start that was never logged gives the end of the log, which is not before anything, so
        // the comparison fails in that case as well.
        auto start = std::find(log.begin(), log.end(), "start " + std::to_string(i));
        auto done = std::find(log.begin(), log.end(), "done " + std::to_string(i));
        EXPECT_TRUE(start < done) << i;
    }

    const HttpClient::GroupId one = client.MakeGroup(1);
    std::vector<HttpResponse> answers(2);
    bool laterStarted = false;
    HttpClient::RequestId ids[2];
    for (int i = 0; i < 2; ++i) {
        // Uses 10 and 11, because the list of served numbers still holds 0 to 5 from the first
        // part.
        HttpRequest req = Get(server.Url("/held/" + std::to_string(10 + i)));
        req.group = one;
        ids[i] = client.Send(
            req, [&answers, i](const HttpResponse& r) { answers[i] = r; }, {},
            [&laterStarted, i] { laterStarted = laterStarted || i == 1; });
    }
    // The group runs one request at a time and /held/10 takes at least 100 ms, so the second is
    // still waiting in the queue when it is cancelled.
    client.Cancel(ids[1]);
    ASSERT_TRUE(PumpUntil(client, [&] { return client.Pending() == 0; }));
    EXPECT_TRUE(answers[0].ok) << answers[0].error;
    EXPECT_TRUE(answers[1].cancelled);
    EXPECT_FALSE(laterStarted);
    std::lock_guard lock(heldMutex);
    // The server's own record confirms it: number 11 never arrived.
    EXPECT_EQ(std::count(held.begin(), held.end(), 11), 0);
}

TEST_F(HttpClientTest, SendBlockingReturnsTheAnswer) {
    HttpRequest post;
    post.method = HttpRequest::Method::Post;
    post.url = server.Url("/echo");
    post.body = "hello";
    post.headers = {{"X-Token", "t"}};
    // Called on the class without a client or a pump; it returns once the answer is complete.
    HttpResponse r = HttpClient::SendBlocking(post);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "hello");
    EXPECT_EQ(r.Header("X-Echo-Token"), "t");

    HttpResponse missing = HttpClient::SendBlocking(Get(server.Url("/status/404")));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.status, 404);
}

TEST_F(HttpClientTest, DestructionCancelsInFlightWorkAndReleasesCurl) {
    int calls = 0;
    {
        HttpClient client;
        // Each answer takes 10 seconds, so all four requests are still open when the client leaves
        // the scope, and its destructor has to end them.
        for (int i = 0; i < 4; ++i) client.Send(Get(server.Url("/slow")), [&](const HttpResponse&) { ++calls; });
        client.Pump();
        EXPECT_GT(platform::CurlGlobal::Users(), 0);
    }
    EXPECT_EQ(calls, 0);  // callbacks never run after the client is gone
    // The count covers the whole process, so it returns to 0 only if the destroyed client gave up
    // its share and no other client is alive.
    EXPECT_EQ(platform::CurlGlobal::Users(), 0);
}

}  // namespace
