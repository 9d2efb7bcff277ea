#pragma once
#include <functional>
#include <memory>

#include "kit/ads/ZBAdsManager.h"
#include "kit/core/ZBSingleton.h"
#include "platform/services/AdmobClient.h"

namespace kit {

/// The AdMob app-open unit (ZBStaticParams::AdmobAppOpenId): one held ad, no
/// retry (the app-open policy asks again). Events are handed to the main
/// thread first. Main thread only.
class ZBAdmobSplash : public ZBSingleton<ZBAdmobSplash> {
public:
    std::shared_ptr<platform::IAdmobAd> appOpenAd;
    /// The kind of the last show request.
    ZBAdsManager::SplashType _splashType = ZBAdsManager::SplashType::Cold;

    void LoadSplash();
    bool IsReadySplash();
    /// Shows the held ad; without one the app-open policy's callback runs at once
    /// (as it does when a shown ad closes or fails).
    void ShowSplash(ZBAdsManager::SplashType type);
    /// Whether an app-open ad is on screen now.
    bool IsOnScreen() const { return shownOnScreen_ && *shownOnScreen_; }

private:
    /// Whether the held ad is on screen (shared with its event handlers).
    std::shared_ptr<bool> heldOnScreen_;
    /// The flag of the ad shown last: a load that replaces the held ad while
    /// it is up does not take it off the screen.
    std::shared_ptr<bool> shownOnScreen_;
    void OnLoaded(std::shared_ptr<platform::IAdmobAd> ad, std::optional<platform::AdmobError> error);
    void EndSplash();
};

}  // namespace kit
