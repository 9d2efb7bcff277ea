/*
 * Downloads the bundle files a package lacks and records them as cached once size and hash match.
 * CreateResourceDownloader lists the files, BeginDownload queues them, and Pump hands them to the
 * HTTP client. Each response passes through OnResponse to OnVerified or TryFailed, and both return
 * to Pump, until nothing more can run and Finish reports the result. The state has no lock of its
 * own, so calls and callbacks must stay on the main thread, as the package's own state requires.
 */
#include "platform/assets/ResourceDownloader.h"

#include <deque>
#include <filesystem>
#include <set>

#include "platform/assets/PackageImpl.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace platform {

// Kept apart from the downloader so that request callbacks can hold it weakly: an answer that
// arrives after the downloader is gone finds nothing to lock. A file index is in waiting or in
// inFlight, never both, and in neither once its file is stored or given up.
struct ResourceDownloader::State : std::enable_shared_from_this<ResourceDownloader::State> {
    struct File {
        BundleInfo info;
        // Failed tries so far; it also decides which address the next try uses.
        int tries = 0;
        std::uint64_t received = 0;
        // 0 when no request is open, which is how the cancel loops know to pass over the file.
        HttpClient::RequestId request = 0;
        bool started = false;  // its request left the client's queue
    };
    // The client holds more requests than run at once, so that each one that
    // ends is followed at once by the next, not a frame later; at most `maxNumber`
    // of them run.
    static constexpr int kQueuedPerRunning = 8;
    std::shared_ptr<ResourcePackage::Impl> package;
    // Cleared by the downloader's destructor; every user callback is guarded by it.
    ResourceDownloader* owner = nullptr;
    int maxNumber = 10;
    int tryAgain = 3;
    int timeout = 60;
    std::vector<File> files;
    std::deque<std::size_t> waiting;
    std::set<std::size_t> inFlight;  // file indexes whose request is with the client
    HttpClient::GroupId group = 0;
    std::uint64_t totalBytes = 0;
    // Bytes of verified files only; Progress adds the partial ones.
    std::uint64_t doneBytes = 0;
    int doneCount = 0;
    bool begun = false;
    bool done = false;
    bool ok = false;
    bool failed = false;
    bool cancelled = false;
    std::string error;

    void Progress() {
        if (!owner || !owner->OnDownloadProgressCallback) return;
        std::uint64_t current = doneBytes;
        // Capped at the manifest's size, so a file listed with 100 bytes that has received 130
        // counts as 100 and the sum stays within totalBytes. The figure can drop, because a failed
        // try takes its partial bytes out again.
        for (std::size_t i : inFlight) current += std::min(files[i].received, files[i].info.size);
        owner->OnDownloadProgressCallback(static_cast<int>(files.size()), doneCount, totalBytes, current);
    }

    void Finish() {
        // Pump can come here more than once, but the commit and the final callback must happen a
        // single time.
        if (done) return;
        done = true;
        ok = !failed;
        // Done before the final callback, so that a completed update is already current when the
        // callback runs.
        if (ok) package->CommitIfComplete();
        Log::Infof("package '{}': download {} ({} of {} files)", package->name, ok ? "finished" : "failed", doneCount,
                   files.size());
        if (owner && owner->OnDownloadOverCallback) owner->OnDownloadOverCallback(ok);
    }

    void Pump() {
        // With maxNumber 10, up to 80 requests are handed over at a time.
        while (!failed && !waiting.empty() && static_cast<int>(inFlight.size()) < maxNumber * kQueuedPerRunning) {
            std::size_t i = waiting.front();
            waiting.pop_front();
            Start(i);
        }
        // After a failure the files still waiting no longer count, but those in flight are
        // awaited. With no files at all, the first Pump finishes at once and reports success.
        if (inFlight.empty() && (failed || waiting.empty())) Finish();
    }

    void Start(std::size_t i) {
        File& f = files[i];
        auto& remote = *package->params.remoteServices;
        HttpRequest req;
        // Retries alternate between the main and the fallback address.
        req.url = f.tries % 2 == 0 ? remote.GetRemoteMainURL(f.info.file) : remote.GetRemoteFallbackURL(f.info.file);
        req.timeoutSeconds = timeout;
        // The final name is given only after the checks, so an interrupted download leaves a .part
        // file and not a damaged bundle.
        req.downloadPath = package->CachedPath(f.info.file) + ".part";
        // A bundle is never more than the manifest says; an empty one still needs a limit.
        req.maxBodyBytes = std::max<std::uint64_t>(f.info.size, 1);
        req.sha256Body = true;
        // Made once and kept, so the limit covers all files and retries of this download together.
        if (!group) group = package->Http().MakeGroup(maxNumber);
        req.group = group;
        f.received = 0;
        f.started = false;
        inFlight.insert(i);
        std::weak_ptr<State> weak = shared_from_this();
        f.request = package->Http().Send(
            req,
            [weak, i](const HttpResponse& r) {
                if (auto s = weak.lock()) s->OnResponse(i, r);
            },
            [weak, i](std::uint64_t received, std::uint64_t) {
                auto s = weak.lock();
                // A report for a file that is no longer in flight is dropped.
                if (!s || !s->inFlight.count(i)) return;
                s->files[i].received = received;
                s->Progress();
            },
            [weak, i] {
                if (auto s = weak.lock()) s->OnStarted(i);
            });
    }

    void OnStarted(std::size_t i) {
        File& f = files[i];
        f.started = true;
        // Only the first try is announced, so retries do not repeat the callback.
        if (f.tries == 0 && owner && owner->OnStartDownloadFileCallback) owner->OnStartDownloadFileCallback(f.info.file, f.info.size);
    }

    void OnResponse(std::size_t i, const HttpResponse& r) {
        File& f = files[i];
        f.request = 0;
        std::string part = package->CachedPath(f.info.file) + ".part";
        if (!r.ok) {
            std::error_code ec;
            fs::remove(part, ec);
            if (r.cancelled && (failed || cancelled)) {
                // Called off by the download's own end: no try of its own.
                inFlight.erase(i);
                return Pump();
            }
            // The reason is "cancelled", else the client's error text, else the status, such as
            // "HTTP 404".
            return TryFailed(i, r.cancelled ? "cancelled" : r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error);
        }
        // Hashed as it arrived: what is checked is what was written, never read again.
        std::string problem;
        if (r.bytesReceived != f.info.size)
            problem = "size " + std::to_string(r.bytesReceived) + " instead of " + std::to_string(f.info.size);
        else if (r.bodySha256 != f.info.hash)
            problem = "hash mismatch";
        std::error_code ec;
        // No fsync: a file lost to a crash is found by the check at the next start.
        if (problem.empty()) {
            fs::rename(part, package->CachedPath(f.info.file), ec);
            if (ec) problem = "cannot store the file: " + ec.message();
        }
        if (!problem.empty()) fs::remove(part, ec);
        OnVerified(i, problem);
    }

    void OnVerified(std::size_t i, const std::string& problem) {
        if (!problem.empty()) return TryFailed(i, problem);
        File& f = files[i];
        // Must come before doneBytes grows, or Progress would count the file twice. Progress in
        // turn precedes Pump, which may finish the download, so the last progress report comes
        // before the final callback.
        inFlight.erase(i);
        package->cachedFiles.insert(f.info.file);
        ++package->downloaded;
        ++doneCount;
        doneBytes += f.info.size;
        Progress();
        Pump();
    }

    void TryFailed(std::size_t i, const std::string& why) {
        File& f = files[i];
        inFlight.erase(i);
        ++f.tries;
        Log::Warningf("package '{}': {} try {} failed: {}", package->name, f.info.file, f.tries, why);
        // With tryAgain 3, failures 1 to 3 queue the file again and the fourth is final: four
        // tries, going main, fallback, main, fallback. A retry goes to the front, ahead of files
        // not yet tried.
        if (!cancelled && f.tries <= tryAgain) {
            waiting.push_front(i);
        } else if (!failed) {
            failed = true;
            error = f.info.file + ": " + why;
            if (owner && owner->OnDownloadErrorCallback) owner->OnDownloadErrorCallback(f.info.file, why);
            // The queued ones never start; those already on the way finish.
            for (std::size_t j : inFlight)
                if (!files[j].started && files[j].request) package->Http().Cancel(files[j].request);
        }
        Progress();
        Pump();
    }
};

ResourceDownloader::ResourceDownloader(std::shared_ptr<State> state) : state_(std::move(state)) { state_->owner = this; }

ResourceDownloader::~ResourceDownloader() {
    // Cleared before the cancels, so that nothing they set off calls back into an object being
    // destroyed.
    state_->owner = nullptr;
    if (!state_->done) {
        state_->cancelled = true;
        for (auto& f : state_->files)
            if (f.request && state_->package->http) state_->package->http->Cancel(f.request);
    }
}

int ResourceDownloader::TotalDownloadCount() const { return static_cast<int>(state_->files.size()); }
std::uint64_t ResourceDownloader::TotalDownloadBytes() const { return state_->totalBytes; }
bool ResourceDownloader::IsDone() const { return state_->done; }
bool ResourceDownloader::succeeded() const { return state_->done && state_->ok; }
const std::string& ResourceDownloader::error() const { return state_->error; }

// Works once per downloader: later calls do nothing, even after a failure.
void ResourceDownloader::BeginDownload() {
    if (state_->begun) return;
    state_->begun = true;
    for (std::size_t i = 0; i < state_->files.size(); ++i) state_->waiting.push_back(i);
    state_->Pump();
}

void ResourceDownloader::CancelDownload() {
    if (state_->done) return;
    state_->cancelled = true;
    // Keeps the text of an earlier failure. The flag must be set before the requests are
    // cancelled, so that their answers are not treated as failed tries and Pump starts nothing
    // new.
    if (!state_->failed) {
        state_->failed = true;
        state_->error = "cancelled";
    }
    state_->waiting.clear();
    for (auto& f : state_->files)
        if (f.request && state_->package->http) state_->package->http->Cancel(f.request);
    // Finishes at once if nothing is in flight; otherwise the last answer to arrive does it.
    state_->Pump();
}

std::shared_ptr<ResourceDownloader> ResourcePackage::CreateResourceDownloader(int downloadingMaxNumber, int failedTryAgain,
                                                                              int timeoutSeconds) {
    auto s = std::make_shared<ResourceDownloader::State>();
    s->package = impl_;
    // A limit of 0 would keep Pump from ever starting a file, and the download would never end.
    s->maxNumber = std::max(1, downloadingMaxNumber);
    s->tryAgain = std::max(0, failedTryAgain);
    s->timeout = std::max(1, timeoutSeconds);
    Impl& d = *impl_;
    // Otherwise the list stays empty, and the download succeeds as soon as it begins.
    if (d.initialized && d.Remote() && d.Target()) {
        for (const auto& b : d.Target()->bundles) {
            if (d.Has(b)) continue;
            // Copies the record, so the list stays as it was at creation even if the package's
            // manifests change later.
            s->files.push_back({b});
            s->totalBytes += b.size;
        }
    }
    return std::shared_ptr<ResourceDownloader>(new ResourceDownloader(std::move(s)));
}

}  // namespace platform
