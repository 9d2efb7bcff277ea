#pragma once
#include <string>

#include "kit/ads/RewardAnswer.h"
#include "kit/core/ZBSingleton.h"
#include "platform/services/TopOnClient.h"

namespace kit {

/// The TopOn rewarded unit (ZBStaticParams::TopOnRewardedId), loaded by the
/// client itself. The caller hears the reward flag 0.25 s after the close (a
/// reward event that trails the close still counts). Events are handed to the
/// main thread first; a show ends once. Main thread only.
class ZBAnythinkReward : public ZBSingleton<ZBAnythinkReward> {
public:
    bool autoLoadStarted = false;

    static void Register();

    void LoadReward();
    void SetTopOnCallback();
    bool IsRewardReady();
    void ShowReward();

    void OnAdLoad(const std::string& placement, const platform::TopOnAdInfo& info);
    void OnAdLoadFail(const std::string& placement, const std::string& code, const std::string& message,
                      const platform::TopOnAdInfo& info);
    void OnAdVideoStartEvent(const std::string& placement, const platform::TopOnAdInfo& info);
    void OnAdVideoPlayFail(const std::string& placement, const std::string& code, const std::string& message,
                           const platform::TopOnAdInfo& info);
    void OnRewardEvent(const std::string& placement, const platform::TopOnAdInfo& info);
    void OnAdVideoClosedEvent(const std::string& placement, const platform::TopOnAdInfo& info);
    /// By name, 0.25 s after a close: hands the reward flag to the caller.
    void OnReward();

private:
    bool showing_ = false;
    /// The request each show answers, and its flag.
    RewardAnswer answer_;
};

}  // namespace kit
