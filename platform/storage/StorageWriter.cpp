#include "platform/storage/StorageWriter.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <new>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/storage/JsonObjectFile.h"

namespace platform::storage_detail {
namespace {

using Clock = std::chrono::steady_clock;

struct Job {
    nlohmann::json object;
    std::string what;
    bool failed = false;
    std::uint64_t failedInEpoch = 0;  // the flush epoch its last failure belongs to
    Clock::time_point retryAt{};
};

struct Writer {
    std::mutex mutex;
    std::condition_variable wake, settled;
    std::map<std::string, Job> jobs;  // by path; at most one per file
    std::optional<std::string> writing;
    std::uint64_t epoch = 0;  // raised by each Flush
    bool started = false;

    bool Eligible(const Job& j, Clock::time_point now) const {
        return !j.failed || j.failedInEpoch < epoch || now >= j.retryAt;
    }
    // Settled for a Flush of epoch `e`: nothing being written, and every job left failed since it began.
    bool Settled(std::uint64_t e) const {
        if (writing) return false;
        for (const auto& [path, j] : jobs)
            if (!j.failed || j.failedInEpoch < e) return false;
        return true;
    }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            const Clock::time_point now = Clock::now();
            auto next = jobs.end();
            std::optional<Clock::time_point> wakeAt;
            for (auto it = jobs.begin(); it != jobs.end(); ++it) {
                if (Eligible(it->second, now)) {
                    next = it;
                    break;
                }
                if (!wakeAt || it->second.retryAt < *wakeAt) wakeAt = it->second.retryAt;
            }
            if (next == jobs.end()) {
                if (wakeAt) wake.wait_until(lock, *wakeAt);
                else wake.wait(lock);
                continue;
            }
            const std::string path = next->first;
            Job job = std::move(next->second);
            jobs.erase(next);
            writing = path;
            const std::uint64_t triedIn = epoch;
            lock.unlock();
            const bool ok = WriteObject(path, job.object, job.what);
            lock.lock();
            writing.reset();
            // A newer state queued meanwhile replaces the one that failed.
            if (!ok && !jobs.count(path)) {
                job.failed = true;
                job.failedInEpoch = triedIn;
                job.retryAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(StorageWriter::kRetrySeconds));
                jobs.emplace(path, std::move(job));
            }
            settled.notify_all();
        }
    }
};

Writer* gWriter = nullptr;

Writer& W() {
    static Writer* w = [] {
        gWriter = new Writer();  // never destroyed: its thread may outlive static destructors
        // A forked child has no writer thread: it starts its own on its first save.
        // The lock is taken across the fork so the child never inherits it held.
        pthread_atfork([] { gWriter->mutex.lock(); }, [] { gWriter->mutex.unlock(); },
                       [] {
                           new (&gWriter->mutex) std::mutex();
                           new (&gWriter->wake) std::condition_variable();
                           new (&gWriter->settled) std::condition_variable();
                           gWriter->started = false;
                           gWriter->writing.reset();
                       });
        return gWriter;
    }();
    return *w;
}

}  // namespace

void StorageWriter::Queue(const std::string& path, nlohmann::json object, std::string what) {
    Writer& w = W();
    std::lock_guard lock(w.mutex);
    if (!w.started) {
        w.started = true;
        std::thread([&w] { w.Run(); }).detach();
    }
    w.jobs[path] = Job{std::move(object), std::move(what)};
    w.wake.notify_all();
}

bool StorageWriter::Flush() {
    Writer& w = W();
    std::unique_lock lock(w.mutex);
    if (w.jobs.empty() && !w.writing) return true;
    const std::uint64_t e = ++w.epoch;
    w.wake.notify_all();
    w.settled.wait(lock, [&] { return w.Settled(e); });
    return w.jobs.empty();
}

std::size_t StorageWriter::Pending() {
    Writer& w = W();
    std::lock_guard lock(w.mutex);
    return w.jobs.size() + (w.writing ? 1 : 0);
}

}  // namespace platform::storage_detail
