#pragma once
#include <cstdint>
#include <memory>

#include "kit/ads/LoadRetry.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/core/ZBSingleton.h"
#include "platform/services/AdmobClient.h"

namespace kit {

/// The AdMob banners: a normal and a collapsible slot, each with its own unit
/// (ZBStaticParams::AdmobBannerId, AdmobCollapsibleBannerId), loaded hidden,
/// shown on request, retried after failures (each slot on its own count) and
/// optionally reloaded every t seconds (remote). Every view the adapter makes
/// gets its listeners, so a view made again after a destroy still reports and
/// retries; every event reaches the main thread before it touches state, and
/// an event of a view that is gone is dropped. Main thread only.
class ZBAdmobBanner : public ZBSingleton<ZBAdmobBanner> {
public:
    using ZBBannerType = ZBAdsManager::ZBBannerType;

    /// The banner revenue event (its name is the adapter's own text).
    static constexpr const char* BannerRevenueEvent = "admob_banner_revenue";
    /// The request extra that asks the client for a collapsible banner.
    static constexpr const char* CollapsibleExtraValue = "bottom";

    std::shared_ptr<platform::IAdmobBannerView> normalBannerView;
    std::shared_ptr<platform::IAdmobBannerView> collapsibleBannerView;
    /// Failed loads in a row per slot, and each slot's one pending retry.
    LoadRetry normalRetry;
    LoadRetry collapsibleRetry;
    /// The slot has loaded at least once; never cleared.
    bool _normalReady = false;
    bool _collapsibleReady = false;

    /// Registers the type and its by-name calls (loads, retries); done when the program starts.
    static void Register();

    /// Creates, listens to and loads both slots, then starts the manual refresh.
    void SetBanner();
    void CreateNormalAdmobBannerView();
    void CreateCollapsibleAdmobBannerView();
    /// Attach the slot's listeners to its view (creating a view does it too).
    void AddNornalListenToAdEvents();
    void AddCollapsibleListenToAdEvents();
    void LoadNormalBanner();
    void LoadCollapsibleBanner();
    /// The remote refresh period t: with t > 0 both slots reload t s after
    /// this call and every t s after.
    void IfManualRefresh();
    /// Shows the slot at `position`; a slot without a view shows nothing.
    void ShowBanner(ZBBannerType type, platform::AdmobAdPosition position);
    void HideBanner();
    /// Destroys both views; the ready flags stay.
    void DestoryBanner();
    bool IsReadyBanner(ZBBannerType type) const;
    bool IsReadyNormalBanner() const { return _normalReady; }
    bool IsReadyCollapsibleBanner() const { return _collapsibleReady; }
    /// Logs the view's size with the screen's and tells the facade's close-button
    /// listener. A size that is not positive is only logged; one past the
    /// screen is reported as the screen's.
    void ReportBannerSize(platform::IAdmobBannerView& view);
    /// Always 0.
    double GetBannerRevenue() const { return 0; }

    /// The slot is on screen (shown and not hidden since): a reload keeps it there.
    bool IsShown(ZBBannerType type) const;

    // The by-name retries: the pending retry runs, then the slot loads.
    void RetryLoadNormalBanner();
    void RetryLoadCollapsibleBanner();

    // A view's events, on the main thread; `generation` names the view they came from.
    void OnLoaded(ZBBannerType type, std::uint64_t generation);
    void OnLoadFailed(ZBBannerType type, std::uint64_t generation, const platform::AdmobError& error);
    void OnPaid(ZBBannerType type, std::uint64_t generation, const platform::AdmobAdValue& value);
    void OnFullScreenClosed(ZBBannerType type, std::uint64_t generation);

private:
    struct Slot;
    Slot SlotOf(ZBBannerType type);
    void CreateView(ZBBannerType type);
    void Listen(ZBBannerType type);
    void Load(ZBBannerType type);
    std::shared_ptr<platform::IAdmobBannerView> ViewOf(ZBBannerType type, std::uint64_t generation);

    std::uint64_t normalGeneration_ = 0, collapsibleGeneration_ = 0;
    bool normalShown_ = false, collapsibleShown_ = false;
};

}  // namespace kit
