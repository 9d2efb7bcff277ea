#pragma once
#include <optional>
#include <string>

#include "kit/ads/LoadRetry.h"
#include "kit/core/ZBSingleton.h"
#include "platform/services/MaxClient.h"

namespace kit {

/// The MAX banner unit (ZBStaticParams::MaxBannerId), created at the bottom
/// centre and shown at a numbered position on request. Every client event is
/// handed to the main thread before it touches any state. Main thread only.
class ZBMAXBanner : public ZBSingleton<ZBMAXBanner> {
public:
    /// MAX's banner positions the fronts use.
    static constexpr int TopCenter = 1;
    static constexpr int BottomCenter = 7;

    /// Load failures since the last success, and the one pending retry.
    LoadRetry retry;
    /// Set by the first load; never cleared.
    bool isBannerLoaded = false;
    /// Information of the last paid impression.
    std::optional<platform::MaxAdInfo> lastBannerAdInfo;

    /// Registers the type and its by-name retry; done when the program starts.
    static void Register();

    /// Subscribes to the client's banner events (once).
    void SetBannerCallback();
    /// A transparent banner of the unit at the bottom centre; it loads at once.
    void LoadBanner();
    /// Moves the banner to `_maxPos` and shows it. Its revenue is reported
    /// by the paid event only: a show repeats no earlier report.
    void ShowBanner(int _maxPos);
    void HideBanner();
    void DestroyBanner();
    bool IsBannerReady() const { return isBannerLoaded; }

    // The client's events, on the main thread.
    void OnBannerAdLoadedEvent(const std::string& adunit, const platform::MaxAdInfo& adInfo);
    void OnBannerAdLoadFailedEvent(const std::string& adunit, const platform::MaxErrorInfo& error);
    void OnBannerAdClickedEvent(const std::string& adunit, const platform::MaxAdInfo& adInfo);
    void OnBannerAdRevenuePaidEvent(const std::string& adunit, const platform::MaxAdInfo& adInfo);
    void OnBannerAdExpandedEvent(const std::string& adunit, const platform::MaxAdInfo& adInfo);
    void OnBannerAdCollapsedEvent(const std::string& adunit, const platform::MaxAdInfo& adInfo);

    /// The delayed retry (by name): the pending retry runs, then LoadBanner.
    void RetryLoadBanner();
};

}  // namespace kit
