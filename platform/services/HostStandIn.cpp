/*
 * Stands in for the host app on the desktop: answers service calls from configured options and
 * plays H5 and native ads as timed state changes. Service calls pass through Enter, which records
 * them and may return an injected failure in place of the configured answer. Ad state lives in
 * Core behind one mutex, shared by callers and by jobs on Core's thread. Jobs that report to the
 * kit copy the callbacks under the lock and run them after releasing it, so a callback may call
 * the host again.
 */
#include "platform/services/HostStandIn.h"

#include "platform/services/AdUnitScript.h"

#include "platform/services/ClientThread.h"

#include <limits>
#include <mutex>

#include "platform/crypto/Crypto.h"
#include "platform/engine/Application.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PlayerPrefs.h"

namespace platform {

namespace {

constexpr std::uint64_t kMaxPemBytes = 1u << 20;

// Drops colons and spaces, then joins the digits in pairs, high half first: "30:82" becomes "3082"
// and gives the bytes 3 * 16 + 0 = 48 and 8 * 16 + 2 = 130. An empty remainder, an odd count or
// any other character gives nullopt.
std::optional<std::string> HexToBytes(const std::string& hex) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string clean;
    for (char c : hex) {
        if (c != ':' && c != ' ') clean.push_back(c);  // fingerprint-style separators are fine
    }
    if (clean.empty() || clean.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < clean.size(); i += 2) {
        const int hi = digit(clean[i]), lo = digit(clean[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    return bytes;
}

}  // namespace

// Walks from one BEGIN marker to the next, so text outside the blocks is ignored. One bad block
// discards the certificates already decoded. `error` may be null and is written only on failure.
std::optional<std::vector<std::string>> HostOptions::ParsePem(const std::string& text, std::string* error) {
    static const std::string kBegin = "-----BEGIN CERTIFICATE-----";
    static const std::string kEnd = "-----END CERTIFICATE-----";
    std::vector<std::string> certificates;
    std::size_t pos = 0;
    while ((pos = text.find(kBegin, pos)) != std::string::npos) {
        const std::size_t start = pos + kBegin.size();
        const std::size_t end = text.find(kEnd, start);
        if (end == std::string::npos) {
            if (error) *error = "a certificate block has no END line";
            return std::nullopt;
        }
        std::string body;
        // PEM wraps its Base64 over lines; the decoder gets one unbroken run.
        for (char c : text.substr(start, end - start)) {
            if (c != '\n' && c != '\r' && c != ' ' && c != '\t') body.push_back(c);
        }
        std::string why;
        auto der = Crypto::Base64Decode(body, &why);
        if (!der || der->empty()) {
            if (error) *error = "certificate " + std::to_string(certificates.size() + 1) + " is not valid Base64: " + why;
            return std::nullopt;
        }
        certificates.push_back(std::move(*der));
        pos = end + kEnd.size();
    }
    if (certificates.empty()) {
        if (error) *error = "no certificate block";
        return std::nullopt;
    }
    return certificates;
}

// Starts from the defaults and overwrites what the section gives. A problem is noted on the reader
// and reading goes on; Finish decides at the end whether the options are returned.
std::optional<HostOptions> HostOptions::FromSettings(const ServiceSettings& settings, std::string* error) {
    HostOptions o;
    OptionReader r(HostStandIn::kClient, settings.Section(HostStandIn::kClient));
    r.Text("bundleId", o.bundleId);
    r.Integer("apiLevel", o.apiLevel, 1, 1000);
    r.Integer("versionCode", o.versionCode, 0, std::numeric_limits<int>::max());
    r.Integer("playServicesStatus", o.playServicesStatus, -1000, 1000);
    r.Flag("notificationGranted", o.notificationGranted);
    r.Flag("h5Ready", o.h5Ready);
    r.Number("h5Revenue", o.h5Revenue);
    r.Seconds("h5CloseDelay", o.h5CloseDelay);
    r.Flag("h5Reward", o.h5Reward);
    // The range starts at -1 because ShowH5Ads takes a negative count as "every show fails".
    r.Integer("h5ShowFailures", o.h5ShowFailures, -1, 1000000);
    r.Flag("nativeReady", o.nativeReady);
    r.Flag("nativeFill", o.nativeFill);
    r.Seconds("nativeLoadLatency", o.nativeLoadLatency);
    r.Text("nativeEcpm", o.nativeEcpm);
    r.Text("nativeImpressionEvent", o.nativeImpressionEvent);
    r.Failures(o.failures);
    const nlohmann::json& certs = r.Raw("certificates");
    if (!certs.is_null() && !certs.is_array()) r.Error("certificates", "expected a list of {\"hex\"} or {\"pem\"} entries");
    // A value of the wrong type has only been noted above, so the condition tests is_array again:
    // indexing a JSON object by number would throw.
    for (std::size_t i = 0; certs.is_array() && i < certs.size(); ++i) {
        const nlohmann::json& c = certs[i];
        const std::string where = "certificates[" + std::to_string(i) + "]";
        // size() == 1 refuses an entry with both keys or an extra one. contains must come before
        // c["hex"], since operator[] on a const json needs the key to exist.
        if (c.is_object() && c.size() == 1 && c.contains("hex") && c["hex"].is_string()) {
            auto bytes = HexToBytes(c["hex"].get<std::string>());
            if (bytes) o.certificates.push_back(std::move(*bytes));
            else r.Error(where, "\"hex\" must be an even number of hexadecimal digits");
        } else if (c.is_object() && c.size() == 1 && c.contains("pem") && c["pem"].is_string()) {
            const std::string path = settings.Resolve(c["pem"].get<std::string>());
            // A certificate file is a few KB; a device or a huge file is refused unread.
            std::string why;
            auto text = AtomicFile::ReadFile(path, &why, nullptr, kMaxPemBytes);
            if (!text) {
                r.Error(where, "the PEM file: " + why);
                continue;
            }
            auto parsed = ParsePem(*text, &why);
            // The certificates land at this entry's place: a file with two, then a hex entry,
            // fills indexes 0, 1 and 2. Error messages count entries instead, so that hex entry is
            // certificates[1].
            if (parsed) o.certificates.insert(o.certificates.end(), parsed->begin(), parsed->end());
            else r.Error(where, path + ": " + why);
        } else {
            r.Error(where, "expected {\"hex\": \"...\"} or {\"pem\": \"file\"}");
        }
    }
    if (!r.Finish(error)) return std::nullopt;
    return o;
}

// Posted jobs hold a plain pointer to this object, which relies on `thread` being declared last
// and therefore destroyed first. A member added below it would be gone while a job could still be
// running.
struct HostStandIn::Core {
    // Guards the fields below it, except `thread`.
    std::mutex mutex;
    HostAdCallbacks callbacks;
    AdsOnScreen ads;
    int h5ShowsFailed = 0;
    // Raised by each H5 show that starts and each native load that will fill. A delayed job
    // carries the value from its own start and does nothing once the field has moved on.
    std::uint64_t h5Serial = 0, nativeSerial = 0;
    std::chrono::steady_clock::time_point h5ClosesAt{};
    ClientThread thread{"host"};  // last: stopped before the state it reads goes

    // A report uses the callbacks in place when it runs, not those at the time it was posted.
    // Don't call this with the mutex held: std::mutex is not recursive.
    HostAdCallbacks Callbacks() {
        std::lock_guard lock(mutex);
        return callbacks;
    }
    /// On the host's thread: the H5 show `serial` ends; `early`: closed by the viewer.
    void CloseH5(std::uint64_t serial, bool early, bool reward) {
        int type = 0;
        HostAdCallbacks cb;
        {
            std::lock_guard lock(mutex);
            // A show can get two closes, one from its timer and one from CloseH5Ad; the first to
            // run wins. If the viewer closes show 1 and show 2 starts before the timer of show 1
            // fires, that timer brings serial 1, finds h5Serial 2 and leaves show 2 alone.
            if (ads.h5Type == 0 || serial != h5Serial) return;
            type = ads.h5Type;
            // Cleared before the callback runs, so a close handler can start the next show at
            // once.
            ads.h5Type = 0;
            cb = callbacks;
        }
        if (type == kH5Rewarded) {
            if (cb.rewardClose) cb.rewardClose(reward && !early);
        } else if (cb.interClose) {
            cb.interClose();
        }
    }
    // The ad types ShowH5Ads accepts, also stored in ads.h5Type. Zero is taken there: it means no
    // ad is on screen.
    static constexpr int kH5Interstitial = 1;
    static constexpr int kH5Rewarded = 2;
};

// The recorder is kept by reference and must outlive this object.
HostStandIn::HostStandIn(HostOptions options, CallRecorder& recorder)
    : options_(std::move(options)), recorder_(recorder), core_(std::make_shared<Core>()) {}

HostStandIn::~HostStandIn() = default;

void HostStandIn::SetAdCallbacks(HostAdCallbacks callbacks) {
    recorder_.Record(kClient, "SetAdCallbacks", nlohmann::json::array());
    std::lock_guard lock(core_->mutex);
    core_->callbacks = std::move(callbacks);
}

// Takes the serial at the time of the call, so a show that starts before the job runs is not
// closed by mistake. With no ad on screen the job finds h5Type 0 and does nothing.
void HostStandIn::CloseH5Ad() {
    recorder_.Record(kClient, "CloseH5Ad", nlohmann::json::array());
    std::uint64_t serial = 0;
    {
        std::lock_guard lock(core_->mutex);
        serial = core_->h5Serial;
    }
    Core* core = core_.get();
    core->thread.Post([core, serial] { core->CloseH5(serial, true, false); });
}

void HostStandIn::WaitIdle() { core_->thread.WaitIdle(); }

// Returns a snapshot. The revenue, reward and time left are filled in only while an H5 ad is up,
// and the nativeReady option counts as ready even without a load.
HostStandIn::AdsOnScreen HostStandIn::Ads() {
    std::lock_guard lock(core_->mutex);
    AdsOnScreen a = core_->ads;
    a.nativeReady = a.nativeReady || options_.nativeReady;
    if (a.h5Type != 0) {
        a.h5Revenue = options_.h5Revenue;
        a.h5EarnsReward = a.h5Type == Core::kH5Rewarded && options_.h5Reward;
        a.h5SecondsLeft = SecondsUntil(core_->h5ClosesAt);
    }
    return a;
}

// Records before asking for a failure, so failed calls show up in the record too.
std::optional<std::string> HostStandIn::Enter(const char* call, nlohmann::json args) {
    recorder_.Record(kClient, call, std::move(args));
    return options_.failures.Take(call);
}

template <typename T>
ServiceResult<T> HostStandIn::Answer(const char* call, nlohmann::json args, T value) {
    if (auto failure = Enter(call, std::move(args))) return ServiceResult<T>::Fail(*failure);
    return ServiceResult<T>::Ok(std::move(value));
}

ServiceStatus HostStandIn::Done(const char* call, nlohmann::json args) {
    if (auto failure = Enter(call, std::move(args))) return ServiceStatus::Fail(*failure);
    return ServiceStatus::Ok();
}

ServiceResult<std::string> HostStandIn::GetBundleId() {
    return Answer<std::string>("GetBundleId", nlohmann::json::array(),
                               options_.bundleId.empty() ? Application::identifier() : options_.bundleId);
}

// The first call that isn't made to fail creates the id and saves it at once; later calls read the
// stored one.
ServiceResult<std::string> HostStandIn::GetDeviceId() {
    if (auto failure = Enter("GetDeviceId", nlohmann::json::array())) return ServiceResult<std::string>::Fail(*failure);
    std::string id = PlayerPrefs::GetString(kDeviceIdKey);
    if (id.empty()) {
        id = Crypto::NewGuid();
        PlayerPrefs::SetString(kDeviceIdKey, id);
        PlayerPrefs::Save();
    }
    return ServiceResult<std::string>::Ok(id);
}

ServiceStatus HostStandIn::ShowToast(const std::string& message) { return Done("ShowToast", {message}); }
ServiceStatus HostStandIn::Shake(int kind, float intensity) { return Done("Shake", {kind, intensity}); }
ServiceStatus HostStandIn::NativeReview() { return Done("NativeReview", nlohmann::json::array()); }
ServiceResult<bool> HostStandIn::IsGrantedNotificationPermission() {
    return Answer("IsGrantedNotificationPermission", nlohmann::json::array(), options_.notificationGranted);
}
ServiceStatus HostStandIn::ReqNotificationPermission() {
    return Done("ReqNotificationPermission", nlohmann::json::array());
}
ServiceStatus HostStandIn::ShowLoadingView(int seconds) { return Done("ShowLoadingView", {seconds}); }
ServiceStatus HostStandIn::HideLoadingView() { return Done("HideLoadingView", nlohmann::json::array()); }
ServiceResult<bool> HostStandIn::H5AdsReady() {
    bool onScreen = false;
    {
        std::lock_guard lock(core_->mutex);
        onScreen = core_->ads.h5Type != 0;
    }
    return Answer("H5AdsReady", nlohmann::json::array(), options_.h5Ready && !onScreen);
}
ServiceResult<double> HostStandIn::GetCurrentAdRevenue() {
    return Answer("GetCurrentAdRevenue", nlohmann::json::array(), options_.h5Revenue);
}
// An unknown type or a second show is refused through the returned status. A show that fails by
// the options still returns Ok and reports its failure through a callback, so callers must watch
// both ways.
ServiceStatus HostStandIn::ShowH5Ads(int adType) {
    if (auto failure = Enter("ShowH5Ads", {adType})) return ServiceStatus::Fail(*failure);
    if (adType != Core::kH5Interstitial && adType != Core::kH5Rewarded)
        return ServiceStatus::Fail("no H5 ad of type " + std::to_string(adType));
    bool fails = false;
    std::uint64_t serial = 0;
    {
        std::lock_guard lock(core_->mutex);
        if (core_->ads.h5Type != 0) return ServiceStatus::Fail("an H5 ad is already on screen");
        // With h5ShowFailures 2, the first two shows find 0 < 2 and 1 < 2 and fail; the third
        // finds 2 < 2 false and may play. Shows refused above don't count, but shows made while
        // h5Ready is false do.
        const bool scripted = options_.h5ShowFailures < 0 || core_->h5ShowsFailed < options_.h5ShowFailures;
        if (scripted) ++core_->h5ShowsFailed;
        fails = !options_.h5Ready || scripted;
        if (!fails) {
            core_->ads.h5Type = adType;
            serial = ++core_->h5Serial;
            core_->h5ClosesAt = AfterSeconds(options_.h5CloseDelay);
        }
    }
    Core* core = core_.get();
    if (fails) {
        core->thread.Post([core, adType] {
            // An interstitial that fails is reported as a plain close, so code waiting for the ad
            // to end goes on.
            const HostAdCallbacks cb = core->Callbacks();
            if (adType == Core::kH5Rewarded) {
                if (cb.rewardShowFail) cb.rewardShowFail();
            } else if (cb.interClose) {
                cb.interClose();
            }
        });
        return ServiceStatus::Ok();
    }
    // Revenue, and the reward flag below, are copied into the jobs, so changing options() later
    // doesn't alter a show already started.
    const double revenue = options_.h5Revenue;
    core->thread.Post([core, adType, revenue] {
        const HostAdCallbacks cb = core->Callbacks();
        if (cb.h5LogEvent) cb.h5LogEvent("h5_ad_start", nlohmann::json{{"ad_type", adType}}.dump());
        auto& start = adType == Core::kH5Rewarded ? cb.rewardStartPlay : cb.interStartPlay;
        if (start) start(revenue);
    });
    const bool reward = options_.h5Reward;
    core->thread.Post([core, serial, reward] { core->CloseH5(serial, false, reward); }, options_.h5CloseDelay);
    return ServiceStatus::Ok();
}

// Without nativeFill the call returns Ok and the ad just never becomes ready; no callback tells of
// it.
ServiceStatus HostStandIn::LoadNative(const std::string& unitId) {
    if (auto failure = Enter("LoadNative", {unitId})) return ServiceStatus::Fail(*failure);
    if (!options_.nativeFill) return ServiceStatus::Ok();
    std::uint64_t serial = 0;
    {
        std::lock_guard lock(core_->mutex);
        serial = ++core_->nativeSerial;
    }
    Core* core = core_.get();
    core->thread.Post(
        [core, serial] {
            std::lock_guard lock(core->mutex);
            // Only the latest load counts: after two quick calls the first job holds serial 1,
            // finds 2 and leaves the flag to the second. While an ad is shown the load changes
            // nothing, so it doesn't supply the next ad.
            if (serial == core->nativeSerial && !core->ads.nativeShown) core->ads.nativeReady = true;
        },
        options_.nativeLoadLatency);
    return ServiceStatus::Ok();
}

// Uses up only an ad that is on screen; one that is loaded but not yet shown stays ready.
ServiceStatus HostStandIn::RemoveNative() {
    if (auto failure = Enter("RemoveNative", nlohmann::json::array())) return ServiceStatus::Fail(*failure);
    std::lock_guard lock(core_->mutex);
    if (core_->ads.nativeShown) {
        core_->ads.nativeShown = false;
        core_->ads.nativeReady = false;
    }
    return ServiceStatus::Ok();
}

ServiceResult<bool> HostStandIn::IsNativeAdReady() {
    bool ready = false;
    {
        std::lock_guard lock(core_->mutex);
        ready = core_->ads.nativeReady && !core_->ads.nativeShown;
    }
    // The nativeReady option wins over the state, so with it set the answer is true even while an
    // ad is shown.
    return Answer("IsNativeAdReady", nlohmann::json::array(), ready || options_.nativeReady);
}

ServiceStatus HostStandIn::ShowNative(const ScreenRect& slot, const std::string& camera, const std::string& adPosition) {
    if (auto failure = Enter("ShowNative",
                             {nlohmann::json::array({slot.x, slot.y, slot.width, slot.height}), camera, adPosition}))
        return ServiceStatus::Fail(*failure);
    {
        std::lock_guard lock(core_->mutex);
        // As a host does: nothing to show shows nothing; a shown ad just moves.
        if (!(core_->ads.nativeReady || options_.nativeReady)) return ServiceStatus::Ok();
        // Remembered before the flag is set below: a repeated call updates the rectangle and
        // position but reports no second impression until RemoveNative has taken the ad away.
        const bool again = core_->ads.nativeShown;
        core_->ads.nativeRect = slot;
        core_->ads.nativePosition = adPosition;
        if (again) return ServiceStatus::Ok();
        core_->ads.nativeShown = true;
        // Already true after a load; needed when only the option made the ad ready, so that a
        // shown ad also counts as ready in the state.
        core_->ads.nativeReady = true;
    }
    if (options_.nativeImpressionEvent.empty()) return ServiceStatus::Ok();
    // Built on the calling thread, so "Time" is the moment of the show, cut to whole units: 12.9
    // becomes 12.
    const std::string info = nlohmann::json{{"eventName", options_.nativeImpressionEvent},
                                            {"ad_ecpm", options_.nativeEcpm},
                                            {"ad_id", adPosition},
                                            {"ad_platform", "host_native"},
                                            {"Time", static_cast<int>(recorder_.time())}}
                                 .dump();
    Core* core = core_.get();
    core->thread.Post([core, info] {
        const HostAdCallbacks cb = core->Callbacks();
        if (cb.logEvent) cb.logEvent(info);
    });
    return ServiceStatus::Ok();
}
ServiceStatus HostStandIn::ShowDebugMenu(const std::string& basic, const std::string& online, const std::string& app,
                                         const std::string& kit) {
    return Done("ShowDebugMenu", {basic, online, app, kit});
}
ServiceResult<int> HostStandIn::GetPlatformApiLevel() {
    return Answer("GetPlatformApiLevel", nlohmann::json::array(), options_.apiLevel);
}
ServiceResult<int> HostStandIn::GetPackageVersionCode(const std::string& packageName) {
    return Answer("GetPackageVersionCode", {packageName}, options_.versionCode);
}
ServiceResult<std::vector<std::string>> HostStandIn::GetSigningCertificates(const std::string& packageName,
                                                                            bool signingInfo) {
    if (auto failure = Enter("GetSigningCertificates", {packageName, signingInfo})) {
        return ServiceResult<std::vector<std::string>>::Fail(*failure);
    }
    const std::string installed = options_.bundleId.empty() ? Application::identifier() : options_.bundleId;
    // Only the configured package counts as installed; signingInfo is recorded but doesn't change
    // the answer.
    if (packageName != installed) return ServiceResult<std::vector<std::string>>::Fail("package not found: " + packageName);
    return ServiceResult<std::vector<std::string>>::Ok(options_.certificates);
}
ServiceResult<int> HostStandIn::GetPlayServicesStatus(int minVersion) {
    return Answer("GetPlayServicesStatus", {minVersion}, options_.playServicesStatus);
}

}  // namespace platform
