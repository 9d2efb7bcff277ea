#pragma once
#include <optional>
#include <string>

#include "kit/ads/LoadRetry.h"
#include "kit/core/ZBSingleton.h"
#include "platform/services/MaxClient.h"

namespace kit {

/// The MAX interstitial units, main and spare (ZBStaticParams ids; an empty
/// spare id means no spare unit). Every client event is handed to the main
/// thread before it touches any state. Main thread only.
class ZBMaxInter : public ZBSingleton<ZBMaxInter> {
public:
    /// Information of the last load of the main and the spare unit.
    std::optional<platform::MaxAdInfo> interAdInfo;
    std::optional<platform::MaxAdInfo> spareInterAdInfo;
    /// Load failures since the last success of either unit, and its one pending retry.
    LoadRetry retry;
    /// Seconds since start-up when the last load request was made.
    float loadStartTime = 0;

    /// Registers the type and the methods the engine calls by name (the retry);
    /// done once when the program starts.
    static void Register();

    /// Subscribes to the client's interstitial events (once).
    void SetInterstitialCallback();
    /// Requests a load of the main unit and, when set, the spare unit.
    void LoadInter();
    bool IsInterReady();
    bool IsSpareInterReady();
    /// Revenue of the unit's last loaded ad while it is ready; -1 otherwise.
    double GetInterRevenue();
    double GetSpareInterRevenue();
    void ShowInter();
    void ShowSpareInter();

    // The client's events, on the main thread.
    void OnInterstitialLoadedEvent(const std::string& adunit, const platform::MaxAdInfo& adInfo);
    void OnInterstitialLoadFailedEvent(const std::string& adunit, const platform::MaxErrorInfo& error);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adunit, const platform::MaxErrorInfo& error,
                                              const platform::MaxAdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adunit, const platform::MaxAdInfo& adInfo);
    void OnInterstitialDisplayedEvent(const std::string& adunit, const platform::MaxAdInfo& adInfo);
    void OnInterstitialRevenue(const std::string& adunit, const platform::MaxAdInfo& adInfo);

    /// The delayed retry (by name): the pending retry runs, then LoadInter.
    void RetryLoadInter();

private:
    /// An interstitial was asked to show and has not ended: its first hidden or
    /// display-failed event ends it, a repeated one changes nothing.
    bool showing_ = false;
};

}  // namespace kit
