#pragma once
#include <string>

#include "kit/core/ZBSingleton.h"
#include "platform/services/TopOnClient.h"

namespace kit {

/// The TopOn interstitial unit (ZBStaticParams::TopOnInterstitialId), loaded
/// by the client itself. Events are handed to the main thread first; a show
/// ends once. Main thread only.
class ZBAnythinkInter : public ZBSingleton<ZBAnythinkInter> {
public:
    /// Automatic loading started and the handlers registered (once).
    bool autoLoadStarted = false;

    void LoadInter();
    void SetTopOnCallback();
    bool IsInterReady();
    void ShowInter();

    void OnAdLoad(const std::string& placement, const platform::TopOnAdInfo& info);
    void OnAdLoadFail(const std::string& placement, const std::string& code, const std::string& message,
                      const platform::TopOnAdInfo& info);
    void OnShow(const std::string& placement, const platform::TopOnAdInfo& info);
    void OnAdClose(const std::string& placement, const platform::TopOnAdInfo& info);
    void OnAdShowFail(const std::string& placement, const std::string& code, const std::string& message,
                      const platform::TopOnAdInfo& info);

private:
    /// An ad of this unit is on screen: its first close or failure ends it.
    bool showing_ = false;
};

}  // namespace kit
