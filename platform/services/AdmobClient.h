#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

/// A paid impression: the value in millionths of the currency unit.
struct AdmobAdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
    /// 0 unknown, 1 estimated, 2 publisher provided, 3 precise.
    int precision = 0;
};

struct AdmobError {
    int code = 0;
    std::string message;
    /// The whole error as one text (code and message).
    std::string ToString() const { return "{code: " + std::to_string(code) + ", message: " + message + "}"; }
};

/// The ad source that served a loaded ad.
struct AdmobAdapterResponseInfo {
    std::string adSourceName;
    std::string adSourceId;
    std::string adSourceInstanceName;
};

/// What a loaded ad's response says. ToString is a JSON object:
///   {"responseId": "...", "loadedAdapter": {"adSourceName": "...", "adSourceId": "...",
///    "adSourceInstanceName": "...", "credentials": {"placementId": "..."}}}
struct AdmobResponseInfo {
    std::string responseId;
    AdmobAdapterResponseInfo loadedAdapter;
    std::string placementId;
    std::string ToString() const;
};

enum class AdmobFormat { Interstitial, Rewarded, AppOpen };

/// The events of one loaded ad; each runs on the client's own thread.
struct AdmobAdEvents {
    std::function<void(const AdmobAdValue&)> paid;
    std::function<void()> impressionRecorded;
    std::function<void()> clicked;
    std::function<void()> fullScreenContentOpened;
    std::function<void()> fullScreenContentClosed;
    std::function<void(const AdmobError&)> fullScreenContentFailed;
};

/// One loaded full-screen ad. Calls come from the main thread.
class IAdmobAd {
public:
    virtual ~IAdmobAd() = default;
    virtual AdmobFormat format() const = 0;
    /// The ad can still be shown (not shown yet, not destroyed).
    virtual bool CanShowAd() = 0;
    /// Shows it; `onReward` (rewarded ads) runs on the client's thread when
    /// the viewer earns the reward.
    virtual void Show(std::function<void()> onReward = {}) = 0;
    virtual void Destroy() = 0;
    virtual AdmobResponseInfo GetResponseInfo() = 0;
    /// Replaces the ad's events.
    virtual void SetEvents(AdmobAdEvents events) = 0;
    /// The price the network put on this ad, millionths of the currency unit
    /// per impression; -1 when it cannot be read.
    virtual std::int64_t ReadEcpmMicros() = 0;
};

/// The AdMob-like client: start with a completion, then loads that answer
/// with an ad or an error, and app-state events. Calls from the main thread;
/// completions and events come back on the client's own thread.
class IAdmobClient {
public:
    using LoadCompletion = std::function<void(std::shared_ptr<IAdmobAd> ad, std::optional<AdmobError> error)>;

    virtual ~IAdmobClient() = default;
    virtual void Initialize(std::function<void()> completion) = 0;
    virtual void Load(AdmobFormat format, const std::string& unit, LoadCompletion completion) = 0;
    /// `listener(true)` when the app comes to the foreground, false when it goes to the background.
    virtual void SetAppStateListener(std::function<void(bool foreground)> listener) = 0;
};

}  // namespace platform
