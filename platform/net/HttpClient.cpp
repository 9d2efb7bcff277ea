/*
 * Runs HTTP requests over libcurl, either on the caller's thread or on one worker thread that
 * drives a curl multi handle. Send puts a Transfer into a shared list and wakes the worker, which
 * admits it through its group, lets curl's callbacks fill its response, and posts events that Pump
 * turns into callbacks. Bodies that need a digest also pass through a second thread, which then
 * posts the done event itself. One mutex guards what the owner and the threads share, another the
 * digest queue; no code holds both. Setup, the transfer and Finish must run in that order for each
 * request.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/crypto/Sha256Stream.h"
#include "platform/net/CurlGlobal.h"

namespace platform {

// The sizes are compared first because std::equal reads as many characters of name as key has. An
// absent header and one with an empty value both give an empty string.
std::string HttpResponse::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() &&
            std::equal(key.begin(), key.end(), name.begin(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                   std::tolower(static_cast<unsigned char>(b)); }))
            return value;
    }
    return {};
}

namespace {

// Larger than curl's 16 KiB default: fewer callbacks and writes on big downloads.
constexpr long kReceiveBufferBytes = 256 * 1024;
constexpr long kMaxRedirects = 5;

// Lets a Transfer report to the client without knowing its type. SendBlocking leaves both sinks
// null, so it gets no reports and hashes in place.
struct ProgressSink {
    virtual ~ProgressSink() = default;
    virtual void OnProgress(std::uint64_t id, std::uint64_t received, std::uint64_t total) = 0;
};

struct Transfer;

/// Takes copies of body pieces whose digest is taken on another thread.
struct DigestSink {
    virtual ~DigestSink() = default;
    virtual void Feed(Transfer& t, const char* data, std::size_t length) = 0;
};

// One request in flight; owned by whoever drives the easy handle.
struct Transfer {
    std::uint64_t id = 0;
    HttpRequest request;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    int fd = -1;
    // Set by the first Decide call; from then on toFile is fixed for the whole body.
    bool decided = false;
    bool toFile = false;
    // Holds the exact cause when a callback aborts the transfer, since curl itself then reports
    // only a general write error.
    std::string writeError;
    ProgressSink* progress = nullptr;
    // 0 means nothing has been reported yet, which lets the first report skip the interval check.
    std::uint64_t lastReported = 0;
    bool reportStart = false;
    // Copied from groupLimits by Send, so the worker can compare against it without taking the
    // mutex.
    int groupLimit = 0;
    std::chrono::steady_clock::time_point lastReportedAt;
    std::unique_ptr<Sha256Stream> digest;
    /// Set: pieces go there and the digest is finished there; else they are hashed here.
    DigestSink* digestSink = nullptr;
    /// Pieces gathered for the digest thread, sent on when full or at the end.
    std::string digestBlock;

    // Frees whatever the transfer still owns. Finish resets fd after closing it, and Retire and
    // Ended null easy when they keep or free the handle, so nothing is released twice.
    ~Transfer() {
        if (fd >= 0) ::close(fd);
        if (headerList) curl_slist_free_all(headerList);
        if (easy) curl_easy_cleanup(easy);
    }
};

// Truncates an existing file, so it is called only once the status is known to be below 400. On
// failure the reason goes into writeError, which Finish turns into the response's error.
bool OpenTarget(Transfer& t) {
    t.fd = ::open(t.request.downloadPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (t.fd < 0) {
        t.writeError = "cannot open " + t.request.downloadPath + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// Chooses between file and memory once the final status is known: at the first body piece, or in
// Finish when there was none. With a download path and status 404, toFile stays false, so the
// error text lands in response.body and an existing file is left untouched.
void Decide(Transfer& t) {
    if (t.decided) return;
    t.decided = true;
    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    t.toFile = !t.request.downloadPath.empty() && code < 400;
}

size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    Decide(t);
    // The check comes before anything is stored, so no part of the piece that crosses the limit is
    // kept. With a limit of 1000 and 900 bytes received, a piece of 200 gives 1100 and aborts,
    // while a piece of 100 still passes. A limit of 0 turns the check off.
    if (t.request.maxBodyBytes && t.response.bytesReceived + length > t.request.maxBodyBytes) {
        t.writeError = "the answer is larger than the " + std::to_string(t.request.maxBodyBytes) + " bytes it may be";
        return 0;
    }
    if (t.toFile) {
        if (t.fd < 0 && !OpenTarget(t)) return 0;
        size_t done = 0;
        // write may take only part of the piece, so the loop goes on from done; an interrupted
        // call is simply repeated.
        while (done < length) {
            const ssize_t n = ::write(t.fd, data + done, length - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                t.writeError = "cannot write " + t.request.downloadPath + ": " + std::strerror(n < 0 ? errno : ENOSPC);
                return 0;  // tells curl to abort the transfer
            }
            done += static_cast<size_t>(n);
        }
    } else {
        t.response.body.append(data, length);
    }
    // Reached only after the piece was stored, so the digest and bytesReceived cover the same
    // bytes.
    if (t.digestSink) t.digestSink->Feed(t, data, length);
    else if (t.digest) t.digest->Update(std::string_view(data, length));
    t.response.bytesReceived += length;
    return length;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        // Without this, headers of a redirect answer would mix with those of the final one, and
        // HttpResponse::Header could return the older value.
        t.response.headers.clear();  // a new response (after a redirect or 100 Continue)
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        t.response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return length;
}

// curl calls this after every piece; a bar needs no more than a report every
// few milliseconds, and each report costs a lock the main thread also takes.
constexpr auto kProgressInterval = std::chrono::milliseconds(4);

// Returns 0 throughout, as any other value would make curl abort. The first report and the one
// that completes a known length ignore the interval. For 1000 bytes, 100 at 0 ms is sent, 300 at 2
// ms is skipped, 600 at 5 ms is sent, and 1000 at 6 ms is sent because it is the whole.
int OnTransferInfo(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto& t = *static_cast<Transfer*>(user);
    if (!t.progress || now <= 0 || static_cast<std::uint64_t>(now) == t.lastReported) return 0;
    const auto at = std::chrono::steady_clock::now();
    const bool whole = total > 0 && now >= total;
    if (t.lastReported != 0 && !whole && at - t.lastReportedAt < kProgressInterval) return 0;
    t.lastReported = static_cast<std::uint64_t>(now);
    t.lastReportedAt = at;
    t.progress->OnProgress(t.id, t.lastReported, total > 0 ? static_cast<std::uint64_t>(total) : 0);
    return 0;
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

// Prepares an easy handle (`reuse`, reset, when given: it keeps its receive
// buffer); false (with response.error set) for a request that cannot be sent.
bool Setup(Transfer& t, CURL* reuse = nullptr) {
    // Clears the options of the previous request, among them pointers into its Transfer, so every
    // option must be set again below.
    if (reuse) curl_easy_reset(reuse);
    t.easy = reuse ? reuse : curl_easy_init();
    if (!t.easy) {
        t.response.error = "cannot create a curl handle";
        return false;
    }
    if (t.request.url.empty()) {
        t.response.error = "empty URL";
        return false;
    }
    for (const auto& [name, value] : t.request.headers) {
        // A line break would let a value smuggle in headers of its own.
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            t.response.error = "invalid header: " + name;
            return false;
        }
        t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
    }
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str());
    // Run reads this pointer back to find the Transfer of a finished handle. curl also keeps the
    // address for the callbacks, so a Transfer must not move while its handle is in use; the
    // client holds each one by unique_ptr.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    // Keeps curl from using signals for time-outs, which would not work in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // Both settings are needed: the first limits the request's own URL, the second the targets of
    // redirects.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    // curl takes 0 as no limit, hence the floor of 1 ms: 0.0004 s would be cut to 0, while 1.5 s
    // gives 1500. Setup runs when the request leaves its queue, so waiting time does not count.
    if (t.request.timeoutSeconds > 0)
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(t.request.timeoutSeconds * 1000.0)));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnTransferInfo);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, t.progress ? 0L : 1L);
    if (t.request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying, so request.body must stay unchanged until the
        // transfer ends. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
        // No "100 Continue" round trip before the body.
        t.headerList = curl_slist_append(t.headerList, "Expect:");
    }
    // Set after the last append, because the list's head is null until the first one. curl does
    // not copy the list, so the Transfer owns it until it is destroyed.
    if (t.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    if (t.request.sha256Body) t.digest = std::make_unique<Sha256Stream>();
    return true;
}

// Turns curl's result into the response. The order of the checks matters: an error status wins
// over everything, then writeError, which names the cause behind curl's general write error, then
// time-outs and other curl failures.
void Finish(Transfer& t, CURLcode result) {
    HttpResponse& r = t.response;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    curl_easy_getinfo(t.easy, CURLINFO_NUM_CONNECTS, &r.newConnections);
    if (result == CURLE_OK) {
        Decide(t);
        // An empty body never reaches OnWrite; the caller still expects the file.
        if (t.toFile && t.fd < 0) OpenTarget(t);
    }
    if (t.fd >= 0) {
        // A delayed write error may show up only at close, so a failure here makes an otherwise
        // complete download fail.
        if (::close(t.fd) != 0 && t.writeError.empty())
            t.writeError = "cannot write " + t.request.downloadPath + ": " + std::strerror(errno);
        t.fd = -1;
    }
    if (r.status >= 400) {
        // The status is the cause, also when its body ran past the limit.
        r.ok = false;
        r.error = "HTTP status " + std::to_string(r.status);
    } else if (!t.writeError.empty()) {
        r.ok = false;
        r.error = t.writeError;
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        r.ok = false;
        r.error = "timed out after " + std::to_string(t.request.timeoutSeconds) + " s";
    } else if (result != CURLE_OK) {
        r.ok = false;
        r.error = curl_easy_strerror(result);
        if (t.errorBuffer[0]) r.error += std::string(": ") + t.errorBuffer;
    } else {
        r.ok = true;
        // With a digestSink, blocks may still be waiting to be hashed, so RunDigester finishes the
        // digest instead.
        if (t.digest && !t.digestSink) r.bodySha256 = t.digest->FinishHex();
    }
}

}  // namespace

struct HttpClient::Impl : ProgressSink, DigestSink {
    struct Callbacks {
        DoneCallback done;
        ProgressCallback progress;
        StartCallback started;
    };
    // received and total matter only for Progress, response only for Done.
    struct Event {
        enum class Kind { Progress, Started, Done };
        RequestId id = 0;
        Kind kind = Kind::Progress;
        std::uint64_t received = 0;
        std::uint64_t total = 0;
        HttpResponse response;
    };

    CurlGlobal global;
    CURLM* multi = nullptr;
    std::thread worker;

    // Guards the members from here to callbacks. hasEvents is also read without it, but is written
    // only while it is held.
    mutable std::mutex mutex;
    bool stopping = false;
    RequestId nextId = 1;
    GroupId nextGroup = 1;
    std::unordered_map<GroupId, int> groupLimits;
    std::vector<std::unique_ptr<Transfer>> incoming;
    std::unordered_set<RequestId> cancels;
    std::vector<Event> events;
    /// Whether `events` has any: a frame with nothing to run takes no lock.
    std::atomic<bool> hasEvents{false};
    std::unordered_map<RequestId, size_t> queuedProgress;  // index in events, coalesces progress
    std::unordered_map<RequestId, Callbacks> callbacks;

    // Worker-only.
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> active;
    // running counts the group's transfers in active; waiting holds those not yet given to curl,
    // oldest first.
    struct Group {
        int running = 0;
        std::deque<std::unique_ptr<Transfer>> waiting;
    };
    std::unordered_map<GroupId, Group> groups;
    /// Finished handles kept for the next requests (their buffers stay allocated).
    std::vector<CURL*> idle;
    static constexpr std::size_t kMaxIdleHandles = 16;

    // Bodies are hashed on a thread of their own, in arrival order, so that the
    // transfers pay one copy of each piece instead of the digest. Pieces are
    // gathered per transfer into blocks that come back for reuse, so the copy
    // lands in memory already mapped and the digest thread wakes once a block.
    // A transfer with a digest is handed over there when it ends and its done
    // event leaves from there, after its last block.
    struct DigestJob {
        Transfer* piecesOf = nullptr;  // a block, or (null) the end of `ended`
        std::string bytes;
        std::unique_ptr<Transfer> ended;
    };
    static constexpr std::size_t kDigestBlockBytes = 128u << 10;
    static constexpr std::size_t kMaxDigestQueueBytes = 8u << 20;
    std::thread digester;  // started by the worker on first need
    // Guards the members below it. The digester releases it while hashing, so the worker can go on
    // queueing.
    std::mutex digestMutex;
    std::condition_variable digestReady, digestSpace;
    std::deque<DigestJob> digestJobs;
    std::vector<std::string> freeBlocks;
    // Bytes queued or being hashed; a block is subtracted only after its hash is done.
    std::size_t digestQueued = 0;
    bool digestStopping = false;

    // Without a multi handle no worker starts, and Send then answers each request with an error
    // event.
    Impl() {
        if (global.Ok()) multi = curl_multi_init();
        if (multi) worker = std::thread([this] { Run(); });
    }

    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        if (multi) curl_multi_wakeup(multi);
        // The worker is joined while the digester still runs, because it may be waiting in
        // QueueBlock for space that only the digester can free.
        if (worker.joinable()) worker.join();
        {
            std::lock_guard lock(digestMutex);
            digestStopping = true;
        }
        digestReady.notify_all();
        digestSpace.notify_all();
        // Before the transfers go: the digester may still read them.
        if (digester.joinable()) digester.join();
        digestJobs.clear();
        // A handle must leave the multi handle before it is cleaned up, which active.clear() does
        // through ~Transfer. The multi handle itself goes last.
        for (auto& [id, t] : active) curl_multi_remove_handle(multi, t->easy);
        active.clear();
        groups.clear();
        incoming.clear();
        for (CURL* e : idle) curl_easy_cleanup(e);
        if (multi) curl_multi_cleanup(multi);
    }

    // Keeps at most one unpumped progress event per request: reports of 10, 20 and 30 bytes
    // between two Pump calls become one event with 30. Its place in the queue stays, so it still
    // precedes the done event.
    void OnProgress(std::uint64_t id, std::uint64_t received, std::uint64_t total) override {
        std::lock_guard lock(mutex);
        if (auto it = queuedProgress.find(id); it != queuedProgress.end()) {
            events[it->second].received = received;
            events[it->second].total = total;
            return;
        }
        queuedProgress[id] = events.size();
        events.push_back(Event{id, Event::Kind::Progress, received, total, {}});
        hasEvents.store(true, std::memory_order_release);
    }

    void PostDone(Transfer& t) {
        std::lock_guard lock(mutex);
        queuedProgress.erase(t.id);
        events.push_back(Event{t.id, Event::Kind::Done, 0, 0, std::move(t.response)});
        hasEvents.store(true, std::memory_order_release);
    }

    // Worker, under digestMutex: queues the transfer's gathered block.
    void QueueBlock(std::unique_lock<std::mutex>& lock, Transfer& t) {
        // Waits while the digester is far behind, so a fast network never piles up memory.
        digestSpace.wait(lock, [&] { return digestQueued < kMaxDigestQueueBytes || digestStopping; });
        // The wait ends below the cap, so with full blocks of 128 KiB the 64th brings the queue to
        // exactly 8 MiB and the next one waits.
        digestQueued += t.digestBlock.size();
        digestJobs.push_back(DigestJob{&t, std::move(t.digestBlock), nullptr});
        // A moved-from string has no guaranteed state; a new one has too little capacity, which
        // makes Feed fetch another block.
        t.digestBlock = std::string();
        digestReady.notify_one();
    }

    // Runs inside OnWrite on the worker. If 100 KiB are gathered and a piece of 40 KiB arrives, 28
    // KiB fill the block, which is queued, and the other 12 KiB start the next. The lock is taken
    // only to fetch or queue a block.
    void Feed(Transfer& t, const char* data, std::size_t length) override {
        while (length > 0) {
            if (t.digestBlock.capacity() < kDigestBlockBytes) {
                std::lock_guard lock(digestMutex);
                if (!freeBlocks.empty()) {
                    t.digestBlock = std::move(freeBlocks.back());
                    freeBlocks.pop_back();
                }
            }
            if (t.digestBlock.capacity() < kDigestBlockBytes) t.digestBlock.reserve(kDigestBlockBytes);
            const std::size_t n = std::min(length, kDigestBlockBytes - t.digestBlock.size());
            t.digestBlock.append(data, n);
            data += n;
            length -= n;
            if (t.digestBlock.size() == kDigestBlockBytes) {
                std::unique_lock lock(digestMutex);
                QueueBlock(lock, t);
            }
        }
    }

    // Worker: an ended transfer either leaves at once or, with a digest, through the digester.
    void Ended(std::unique_ptr<Transfer> t) {
        if (!t->digestSink) return PostDone(*t);
        if (t->easy) {
            // Handles are the worker's: the digester only ever frees plain memory.
            curl_easy_cleanup(t->easy);
            t->easy = nullptr;
        }
        std::unique_lock lock(digestMutex);
        // A failed body's digest is never used.
        if (!t->digestBlock.empty() && t->response.ok) QueueBlock(lock, *t);
        // Failed transfers take this path too: earlier blocks in the queue point to the Transfer,
        // and first-in, first-out order keeps it alive until they are hashed.
        digestJobs.push_back(DigestJob{nullptr, {}, std::move(t)});
        digestReady.notify_one();
    }

    void RunDigester() {
        std::unique_lock lock(digestMutex);
        for (;;) {
            digestReady.wait(lock, [&] { return digestStopping || !digestJobs.empty(); });
            // Jobs still queued are dropped here; the destructor frees them after the join.
            if (digestStopping) return;
            DigestJob job = std::move(digestJobs.front());
            digestJobs.pop_front();
            // Hashing and PostDone run unlocked, so the worker is not held up and the two mutexes
            // are never nested.
            lock.unlock();
            if (job.piecesOf) {
                job.piecesOf->digest->Update(job.bytes);
            } else {
                Transfer& t = *job.ended;
                if (t.response.ok) t.response.bodySha256 = t.digest->FinishHex();
                PostDone(t);
                job.bytes = std::move(t.digestBlock);  // an unsent block goes back too
                job.ended.reset();
            }
            lock.lock();
            // The block of an ended transfer was never counted in, so nothing is taken off for it.
            digestQueued -= job.piecesOf ? job.bytes.size() : 0;
            // Keeps at most 8 MiB / 128 KiB = 64 spare blocks; further ones are freed.
            if (job.bytes.capacity() >= kDigestBlockBytes && freeBlocks.size() < kMaxDigestQueueBytes / kDigestBlockBytes) {
                job.bytes.clear();
                freeBlocks.push_back(std::move(job.bytes));
            }
            digestSpace.notify_all();
        }
    }

    // Worker: takes a finished transfer's handle out of the multi handle and keeps it for reuse.
    void Retire(Transfer& t) {
        curl_multi_remove_handle(multi, t.easy);
        if (idle.size() < kMaxIdleHandles) {
            idle.push_back(t.easy);
            t.easy = nullptr;
        }
    }

    CURL* TakeIdle() {
        if (idle.empty()) return nullptr;
        CURL* e = idle.back();
        idle.pop_back();
        return e;
    }

    // Worker: sends a transfer now; a request that cannot be sent ends at once.
    void Begin(std::unique_ptr<Transfer> t) {
        // On failure the handle stays with the Transfer and is freed with it. The group's count
        // has not been raised yet, so Released must not be called for this request.
        if (!Setup(*t, TakeIdle()) || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
            if (t->response.error.empty()) t->response.error = "cannot start the request";
            return PostDone(*t);
        }
        if (t->digest) {
            t->digestSink = this;
            if (!digester.joinable()) digester = std::thread([this] { RunDigester(); });
        }
        if (t->reportStart) {
            std::lock_guard lock(mutex);
            events.push_back(Event{t->id, Event::Kind::Started, 0, 0, {}});
            hasEvents.store(true, std::memory_order_release);
        }
        if (t->request.group) ++groups[t->request.group].running;
        // std::move is only a cast here; the pointer is moved by the assignment, after t->id has
        // been read.
        active[t->id] = std::move(t);
    }

    // Worker: sends a transfer, or queues it behind the running ones of its group.
    void Admit(std::unique_ptr<Transfer> t) {
        if (t->request.group) {
            Group& g = groups[t->request.group];
            // Checking waiting as well keeps the order of sending: a newcomer cannot overtake
            // requests already queued.
            if (g.running >= t->groupLimit || !g.waiting.empty()) {
                g.waiting.push_back(std::move(t));
                return;
            }
        }
        Begin(std::move(t));
    }

    // Worker: a running transfer of `group` ended; the next waiting ones take its place.
    void Released(GroupId group) {
        if (!group) return;
        auto it = groups.find(group);
        if (it == groups.end()) return;
        --it->second.running;
        // With a limit of 2 and A and B running, C waits; when A ends, running drops to 1 and C
        // begins. It is a loop because a Begin that fails leaves running unchanged, and the next
        // in line must get its chance.
        while (!it->second.waiting.empty() && it->second.running < it->second.waiting.front()->groupLimit) {
            std::unique_ptr<Transfer> next = std::move(it->second.waiting.front());
            it->second.waiting.pop_front();
            Begin(std::move(next));
        }
        if (it->second.running == 0 && it->second.waiting.empty()) groups.erase(it);
    }

    // Worker: a request cancelled before it was sent.
    bool CancelWaiting(RequestId id) {
        for (auto& [group, g] : groups) {
            auto it = std::find_if(g.waiting.begin(), g.waiting.end(), [&](const auto& t) { return t->id == id; });
            if (it == g.waiting.end()) continue;
            std::unique_ptr<Transfer> t = std::move(*it);
            g.waiting.erase(it);
            t->response.cancelled = true;
            t->response.error = "cancelled";
            PostDone(*t);
            return true;
        }
        return false;
    }

    void Run() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> starting;
            std::unordered_set<RequestId> cancelling;
            {
                std::lock_guard lock(mutex);
                if (stopping) return;
                // Swapping takes both lists in one short lock, so curl and the posting of events
                // run without it.
                starting.swap(incoming);
                cancelling.swap(cancels);
            }
            for (auto& t : starting) {
                // Cancelled before it was begun, so no started event is posted for it.
                if (cancelling.count(t->id)) {
                    t->response.cancelled = true;
                    t->response.error = "cancelled";
                    PostDone(*t);
                } else {
                    Admit(std::move(t));
                }
            }
            for (RequestId id : cancelling) {
                auto it = active.find(id);
                if (it == active.end()) {
                    CancelWaiting(id);
                    continue;
                }
                const GroupId group = it->second->request.group;
                // Must come before Ended, which may destroy the Transfer that curl still refers
                // to.
                Retire(*it->second);
                it->second->response.cancelled = true;
                // Ended reads ok to decide whether the last block is worth hashing, so it is set
                // first.
                it->second->response.ok = false;
                it->second->response.error = "cancelled";
                Ended(std::move(it->second));
                active.erase(it);
                Released(group);
            }
            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* raw = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
                // Copied now, because the message is no longer valid once Retire removes the
                // handle.
                CURLcode result = msg->data.result;
                Finish(*raw, result);
                Retire(*raw);
                // Read before Ended, after which the digester may already have freed the Transfer.
                const GroupId group = raw->request.group;
                auto node = active.extract(raw->id);
                Ended(std::move(node.mapped()));
                Released(group);
            }
            // Sleeps until there is network activity, a curl timer is due, a second has passed or
            // curl_multi_wakeup is called. A wakeup sent before the call still ends it at once, so
            // a request added meanwhile does not wait.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() = default;

HttpClient::RequestId HttpClient::Send(HttpRequest request, DoneCallback done, ProgressCallback progress,
                                       StartCallback started) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    if (progress) t->progress = impl_.get();
    t->reportStart = static_cast<bool>(started);
    RequestId id;
    {
        std::lock_guard lock(impl_->mutex);
        id = impl_->nextId++;
        t->id = id;
        if (t->request.group) {
            auto g = impl_->groupLimits.find(t->request.group);
            if (g == impl_->groupLimits.end()) t->request.group = 0;  // not one of ours: no queue
            else t->groupLimit = g->second;
        }
        // Stored before the transfer can be picked up, so Pump finds an entry for every event.
        impl_->callbacks[id] = Impl::Callbacks{std::move(done), std::move(progress), std::move(started)};
        if (!impl_->multi) {
            t->response.error = "HTTP is not available (libcurl failed to initialise)";
            // Even this failure goes through the queue, so done runs from Pump and never inside
            // Send.
            impl_->events.push_back(Impl::Event{id, Impl::Event::Kind::Done, 0, 0, std::move(t->response)});
            impl_->hasEvents.store(true, std::memory_order_release);
            return id;
        }
        impl_->incoming.push_back(std::move(t));
    }
    curl_multi_wakeup(impl_->multi);
    return id;
}

HttpClient::GroupId HttpClient::MakeGroup(int limit) {
    std::lock_guard lock(impl_->mutex);
    const GroupId id = impl_->nextGroup++;
    // A limit below 1 would leave the group's requests waiting forever.
    impl_->groupLimits[id] = std::max(1, limit);
    return id;
}

void HttpClient::Cancel(RequestId id) {
    {
        std::lock_guard lock(impl_->mutex);
        // Ids that are unknown or already pumped are ignored. If the request has finished but done
        // is not pumped yet, the worker finds nothing to stop and the real result stands.
        if (!impl_->callbacks.count(id)) return;
        impl_->cancels.insert(id);
    }
    if (impl_->multi) curl_multi_wakeup(impl_->multi);
}

int HttpClient::Pump() {
    if (!impl_->hasEvents.load(std::memory_order_acquire)) return 0;
    std::vector<Impl::Event> batch;
    {
        std::lock_guard lock(impl_->mutex);
        batch.swap(impl_->events);
        impl_->hasEvents.store(false, std::memory_order_relaxed);
        // The stored indexes refer to the vector just swapped out, so they must go under the same
        // lock.
        impl_->queuedProgress.clear();
    }
    int ran = 0;
    for (auto& event : batch) {
        Impl::Callbacks cbs;
        {
            // Held only to fetch the callback, which then runs unlocked and may itself call Send,
            // Cancel or Pending.
            std::lock_guard lock(impl_->mutex);
            auto it = impl_->callbacks.find(event.id);
            if (it == impl_->callbacks.end()) continue;
            switch (event.kind) {
                case Impl::Event::Kind::Done:
                    // The entry is erased before done runs, so Pending no longer counts this
                    // request inside its own callback. Progress is copied instead, as more reports
                    // may follow.
                    cbs = std::move(it->second);
                    impl_->callbacks.erase(it);
                    break;
                case Impl::Event::Kind::Started: cbs.started = std::move(it->second.started); break;
                case Impl::Event::Kind::Progress: cbs.progress = it->second.progress; break;
            }
        }
        switch (event.kind) {
            case Impl::Event::Kind::Done:
                if (cbs.done) cbs.done(event.response);
                break;
            case Impl::Event::Kind::Started:
                if (cbs.started) cbs.started();
                break;
            case Impl::Event::Kind::Progress:
                if (cbs.progress) cbs.progress(event.received, event.total);
                break;
        }
        ++ran;
    }
    return ran;
}

std::size_t HttpClient::Pending() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->callbacks.size();
}

HttpResponse HttpClient::SendBlocking(const HttpRequest& request) {
    // Declared before the Transfer, so it is destroyed after the easy handle has been cleaned up.
    CurlGlobal global;
    Transfer t;
    t.request = request;
    if (!global.Ok()) {
        t.response.error = "HTTP is not available (libcurl failed to initialise)";
        return t.response;
    }
    if (!Setup(t)) return t.response;
    // Without a digestSink, OnWrite hashes each piece itself and Finish fills in the digest. The
    // request's group has no effect here.
    Finish(t, curl_easy_perform(t.easy));
    return std::move(t.response);
}

}  // namespace platform
