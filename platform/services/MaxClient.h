#pragma once
#include <functional>
#include <string>

namespace platform {

/// What the MAX-like client tells about a loaded or shown ad.
struct MaxAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "INTER", "REWARDED", "BANNER"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    /// Currency units for this impression.
    double revenue = 0;
};

/// A failed load or display.
struct MaxErrorInfo {
    int code = 0;
    std::string message;
    int mediatedNetworkErrorCode = 0;
    std::string mediatedNetworkErrorMessage;
};

enum class MaxAdFormat { Interstitial, Rewarded, Banner };

/// The events of one ad format. Each runs on the client's own thread; an empty
/// one is not called.
struct MaxEvents {
    using Info = std::function<void(const std::string& unit, const MaxAdInfo&)>;
    using Error = std::function<void(const std::string& unit, const MaxErrorInfo&)>;
    Info loaded;
    Error loadFailed;
    Info displayed;
    std::function<void(const std::string& unit, const MaxErrorInfo&, const MaxAdInfo&)> displayFailed;
    Info hidden;
    Info clicked;
    Info revenuePaid;
    /// Rewarded units: the viewer earned the reward.
    Info receivedReward;
    /// Banners.
    Info expanded;
    Info collapsed;
};

/// The MAX-like mediation client: start with an SDK key, then units that load,
/// report ready and show, and banners placed at a numbered position (1 top
/// centre ... 7 bottom centre). Calls come from the main thread; events come
/// back on the client's own thread.
class IMaxClient {
public:
    virtual ~IMaxClient() = default;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    /// Starts the client; `initialized` runs on its thread once it is up.
    virtual void InitializeSdk(std::function<void()> initialized) = 0;
    virtual bool IsInitialized() = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
    /// The mediation debugger's screen.
    virtual void ShowMediationDebugger() = 0;

    /// Replaces the events of a format (a unit class subscribes once).
    virtual void SetEvents(MaxAdFormat format, MaxEvents events) = 0;

    virtual void LoadAd(MaxAdFormat format, const std::string& unit) = 0;
    virtual bool IsAdReady(MaxAdFormat format, const std::string& unit) = 0;
    /// Shows a ready ad; a unit without one fails to display.
    virtual void ShowAd(MaxAdFormat format, const std::string& unit) = 0;

    /// Banners: created at a position, loading at once and shown when asked.
    virtual void CreateBanner(const std::string& unit, int position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, float r, float g, float b, float a) = 0;
    virtual void UpdateBannerPosition(const std::string& unit, int position) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void DestroyBanner(const std::string& unit) = 0;
};

}  // namespace platform
