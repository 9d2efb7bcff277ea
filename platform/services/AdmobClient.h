#pragma once
#include <cstdint>
#include <functional>
#include <map>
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

/// A banner request: a plain one, or one carrying extras (key/value pairs).
struct AdmobAdRequest {
    /// The extra that asks for a collapsible banner; its value says where it anchors.
    static constexpr const char* kCollapsibleKey = "collapsible";
    std::map<std::string, std::string> extras;
};

/// A banner's size in density-independent pixels; the standard banner is 320x50.
struct AdmobAdSize {
    int width = 320;
    int height = 50;
    static AdmobAdSize Banner() { return {}; }
};

/// Where a banner view sits, in AdMob's numbering.
enum class AdmobAdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

/// The events of one banner view; each runs on the client's own thread.
struct AdmobBannerEvents {
    std::function<void()> loaded;
    std::function<void(const AdmobError&)> loadFailed;
    std::function<void(const AdmobAdValue&)> paid;
    std::function<void()> impressionRecorded;
    std::function<void()> clicked;
    /// A collapsible banner expanded over the screen, and folded back.
    std::function<void()> fullScreenContentOpened;
    std::function<void()> fullScreenContentClosed;
};

/// One banner view: created hidden at a position, it loads requests into itself
/// (each load replaces its banner) and is shown, hidden, moved or destroyed.
/// Calls from the main thread.
class IAdmobBannerView {
public:
    virtual ~IAdmobBannerView() = default;
    virtual void LoadAd(const AdmobAdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetPosition(AdmobAdPosition position) = 0;
    /// The view is gone; its events stop and every later call does nothing.
    virtual void Destroy() = 0;
    /// The banner loaded into the view is a collapsible one.
    virtual bool IsCollapsible() = 0;
    /// The banner's size on screen now, in pixels (0 before a banner loaded).
    virtual float GetWidthInPixels() = 0;
    virtual float GetHeightInPixels() = 0;
    virtual AdmobResponseInfo GetResponseInfo() = 0;
    /// Replaces the view's events.
    virtual void SetEvents(AdmobBannerEvents events) = 0;
};

/// The AdMob-like client: start with a completion, then loads that answer
/// with an ad or an error, banner views, and app-state events. Calls from the main thread;
/// completions and events come back on the client's own thread.
class IAdmobClient {
public:
    using LoadCompletion = std::function<void(std::shared_ptr<IAdmobAd> ad, std::optional<AdmobError> error)>;

    virtual ~IAdmobClient() = default;
    virtual void Initialize(std::function<void()> completion) = 0;
    virtual void Load(AdmobFormat format, const std::string& unit, LoadCompletion completion) = 0;
    /// A new, hidden banner view for `unit`; nothing loads until LoadAd.
    virtual std::shared_ptr<IAdmobBannerView> CreateBannerView(const std::string& unit, AdmobAdSize size,
                                                               AdmobAdPosition position) = 0;
    /// `listener(true)` when the app comes to the foreground, false when it goes to the background.
    virtual void SetAppStateListener(std::function<void(bool foreground)> listener) = 0;
};

}  // namespace platform
