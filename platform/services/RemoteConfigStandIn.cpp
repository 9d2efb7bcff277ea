/*
 * Serves configuration texts from inline settings, a file or an HTTP address. Values move through
 * two maps: a fetch fills fetched_, and activation copies it to active_, which GetValue reads
 * before defaults_. A fetch alone therefore changes no value a reader sees. FetchAsync and
 * ActivateAsync take their planned failure on the calling thread, then post the work to the client
 * thread with the configured latency. mutex_ guards the maps, flags, status and source shared by
 * the two threads, and is released before loading or calling back.
 */
#include "platform/services/RemoteConfigStandIn.h"

#include <chrono>

#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/net/HttpClient.h"
#include "platform/services/RemoteConfigDocument.h"
#include "platform/storage/AtomicFile.h"

namespace platform {

namespace {
std::int64_t UnixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
bool IsAddress(const std::string& source) {
    return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}
}  // namespace

std::optional<RemoteConfigOptions> RemoteConfigOptions::FromSettings(const ServiceSettings& settings,
                                                                      std::string* error) {
    RemoteConfigOptions o;
    OptionReader r(RemoteConfigStandIn::kClient, settings.Section(RemoteConfigStandIn::kClient));
    r.Flag("activated", o.activated);
    r.Text("source", o.source);
    r.Seconds("latency", o.latency);
    r.Number("timeout", o.timeout);
    r.Failures(o.failures);
    // Number accepts any number, so the lower bound is checked here. An absent timeout keeps its
    // default and passes.
    if (o.timeout <= 0) r.Error("timeout", "expected seconds > 0");
    if (!o.source.empty() && !IsAddress(o.source)) o.source = settings.Resolve(o.source);
    // Raw also marks the key as read; otherwise Finish would report "values" as an unknown
    // setting.
    const nlohmann::json& values = r.Raw("values");
    if (values.is_object()) {
        for (const auto& [key, value] : values.items()) {
            if (value.is_string()) o.values[key] = value.get<std::string>();
            else r.Error("values." + key, "expected a text (the service serves texts)");
        }
    } else if (!values.is_null()) {
        r.Error("values", "expected an object of key: text");
    }
    if (!r.Finish(error)) return std::nullopt;
    return o;
}

RemoteConfigStandIn::RemoteConfigStandIn(RemoteConfigOptions options, CallRecorder& recorder)
    : options_(std::move(options)), recorder_(recorder) {
    if (options_.activated) Activate();
}

// Leaves haveFetched_ and lastFetchTime_ alone: the inline values do not count as a fetch, so they
// neither satisfy the cache check nor give ActivateAsync something to activate.
void RemoteConfigStandIn::Activate() {
    std::lock_guard lock(mutex_);
    active_ = options_.values;
    activated_ = true;
}

// A fetch already posted keeps the source it copied. The text is used as given, without the
// settings folder that FromSettings adds to relative paths; an empty one returns fetches to the
// inline values.
void RemoteConfigStandIn::SetSource(std::string source) {
    std::lock_guard lock(mutex_);
    options_.source = std::move(source);
}

bool RemoteConfigStandIn::activated() const {
    std::lock_guard lock(mutex_);
    return activated_;
}

std::string RemoteConfigStandIn::GetValue(std::string_view key) {
    recorder_.Record(kClient, "GetValue", {std::string(key)});
    // A planned failure answers empty even when the key has a default.
    if (options_.failures.Take("GetValue")) return {};
    std::lock_guard lock(mutex_);
    if (activated_) {
        if (auto it = active_.find(key); it != active_.end()) return it->second;
    }
    auto it = defaults_.find(key);
    return it == defaults_.end() ? std::string() : it->second;
}

void RemoteConfigStandIn::SetDefaults(std::map<std::string, std::string, std::less<>> defaults) {
    recorder_.Record(kClient, "SetDefaults", {nlohmann::json(defaults)});
    std::lock_guard lock(mutex_);
    defaults_ = std::move(defaults);
}

// Runs without mutex_, so a slow server does not hold up GetValue. It may read values and timeout
// unlocked because they do not change after construction; source does, and so arrives as an
// argument. The result starts as not completed with status failure, and each path raises only what
// it has reached.
RemoteConfigStandIn::Fetched RemoteConfigStandIn::Load(const std::string& source) const {
    Fetched f;
    std::string text, error;
    if (source.empty()) {
        f.completed = true;
        f.status = kFetchSuccess;
        f.values = options_.values;
        return f;
    }
    if (IsAddress(source)) {
        HttpRequest request;
        request.url = source;
        request.timeoutSeconds = options_.timeout;
        // An endless or huge answer ends at the cap, not when memory does.
        request.maxBodyBytes = RemoteConfigDocument::kMaxBytes;
        HttpResponse response = HttpClient::SendBlocking(request);
        if (response.status == 0) {
            f.reason = "no answer from " + source + ": " + response.error;
            return f;  // not completed
        }
        f.completed = true;
        // The server did answer, so the fetch stays completed and only the status tells of the
        // failure. A 404 gives done(true) with kFetchFailure.
        if (!response.ok) {
            f.reason = response.status >= 400 ? "the server answered " + std::to_string(response.status)
                                              : "the answer from " + source + " failed: " + response.error;
            return f;
        }
        text = std::move(response.body);
    } else {
        f.completed = true;
        auto bytes = AtomicFile::ReadFile(source, &error, nullptr, RemoteConfigDocument::kMaxBytes);
        if (!bytes) {
            f.reason = error;
            return f;
        }
        text = std::move(*bytes);
    }
    auto values = RemoteConfigDocument::Parse(text, &error);
    if (!values) {
        f.reason = error;
        return f;
    }
    f.status = kFetchSuccess;
    f.values = std::move(*values);
    return f;
}

void RemoteConfigStandIn::FetchAsync(double cacheSeconds, std::function<void(bool completed)> done) {
    recorder_.Record(kClient, "FetchAsync", {cacheSeconds});
    auto failure = options_.failures.Take("FetchAsync");
    std::string source;
    bool cached;
    {
        std::lock_guard lock(mutex_);
        source = options_.source;
        // Decided when the call is made, not when the task runs, so two quick calls before the
        // first success both load. With a fetch at 1000 and the clock at 1030, 60 cache seconds
        // give a cached answer, while 30 load again because the age must be strictly less.
        cached = lastFetchTime_ > 0 && static_cast<double>(UnixNow() - lastFetchTime_) < cacheSeconds;
    }
    thread_.Post([this, done = std::move(done), failure, source, cached] {
        Fetched f;
        if (failure) {
            f.reason = *failure;
        } else if (cached) {
            f.completed = true;
            f.status = kFetchSuccess;
            f.reason = "cached";
        } else {
            f = Load(source);
        }
        {
            std::lock_guard lock(mutex_);
            lastStatus_ = f.status;
            // A cached answer carries no values, so storing it would wipe fetched_. It also leaves
            // lastFetchTime_ as it was, so repeated cached fetches do not extend the lifetime.
            if (f.status == kFetchSuccess && !cached) {
                fetched_ = std::move(f.values);
                haveFetched_ = true;
                lastFetchTime_ = UnixNow();
            }
        }
        if (f.status != kFetchSuccess) Log::Warningf("remote configuration: the fetch failed: {}", LogText(f.reason));
        recorder_.Record(kClient, "FetchDone", {f.completed, f.status, f.reason});
        // Called after the state is stored and the lock released: the callback can read
        // LastFetchStatus or GetValue, which take the same non-recursive mutex.
        if (done) done(f.completed);
    }, options_.latency);
}

// Stays kFetchPending until the first fetch ends; during a later fetch it still gives the previous
// outcome.
int RemoteConfigStandIn::LastFetchStatus() const {
    std::lock_guard lock(mutex_);
    return lastStatus_;
}

std::int64_t RemoteConfigStandIn::LastFetchTime() const {
    std::lock_guard lock(mutex_);
    return lastFetchTime_;
}

void RemoteConfigStandIn::ActivateAsync(std::function<void(bool changed)> done) {
    recorder_.Record(kClient, "ActivateAsync");
    auto failure = options_.failures.Take("ActivateAsync");
    thread_.Post([this, done = std::move(done), failure] {
        bool changed = false;
        if (!failure) {
            std::lock_guard lock(mutex_);
            if (haveFetched_) {
                // The first activation counts as a change even if the map is empty. After that,
                // activating an equal map reports false.
                changed = !activated_ || active_ != fetched_;
                active_ = fetched_;
                activated_ = true;
            }
        }
        if (done) done(changed);
    }, options_.latency);
}

}  // namespace platform
