#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

/// What the TopOn-like client tells about an ad.
struct TopOnAdInfo {
    int networkFirmId = 0;
    std::string adUnitId;
    /// Currency units for this impression.
    double publisherRevenue = 0;
    std::string adFormat;  // "Interstitial", "RewardedVideo"
    std::string networkPlacementId;
    /// A JSON object of the fields, for logs.
    std::string ToJson() const;
};

enum class TopOnFormat { Interstitial, RewardedVideo };

/// The events of one format; each runs on the client's own thread with the
/// unit (placement) id. An empty one is not called.
struct TopOnEvents {
    using Info = std::function<void(const std::string& placement, const TopOnAdInfo&)>;
    using Failure =
        std::function<void(const std::string& placement, const std::string& code, const std::string& message,
                           const TopOnAdInfo&)>;
    Info loaded;
    Failure loadFailed;
    /// Interstitial shown / rewarded video started.
    Info shown;
    Info closed;
    /// Interstitial failed to show / rewarded video failed to play.
    Failure showFailed;
    /// Rewarded video: the viewer earned the reward.
    Info reward;
};

/// The TopOn-like client: started with an app id and key, it keeps one ad of
/// every unit added to automatic loading loaded by itself (also after each
/// show and each failed load). Calls from the main thread; events on the
/// client's own thread.
class ITopOnClient {
public:
    virtual ~ITopOnClient() = default;
    virtual void SetDebugLog(bool enabled) = 0;
    virtual void Init(const std::string& appId, const std::string& appKey) = 0;
    /// Replaces the events of a format.
    virtual void SetEvents(TopOnFormat format, TopOnEvents events) = 0;
    virtual void AddAutoLoadUnits(TopOnFormat format, const std::vector<std::string>& units) = 0;
    /// The unit's state as a JSON object text: {"isLoading": b, "isReady": b,
    /// "adInfo": {"publisher_revenue": x, "adunit_id": "...", "network_firm_id": n}}
    /// (adInfo only while an ad is ready).
    virtual std::string CheckAutoAdStatus(TopOnFormat format, const std::string& unit) = 0;
    virtual void ShowAutoAd(TopOnFormat format, const std::string& unit) = 0;
};

}  // namespace platform
