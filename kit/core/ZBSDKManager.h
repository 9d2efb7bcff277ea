#pragma once
#include <functional>
#include <map>
#include <string>

#include "kit/core/ZBSingleton.h"

namespace kit {

/// The one class through which the game reaches the kit; comes alive on the
/// first ZBSDKManager::Instance(). Main thread only.
class ZBSDKManager : public ZBSingleton<ZBSDKManager> {
public:
    // The game's callbacks that the kit's managers call, each only when set.
    std::function<void(const std::string&)> OnNotificationTokenReceived;
    std::function<void(const std::map<std::string, std::string>&)> OnNotificationOnMessageReceived;
    std::function<void(bool)> SetGameFocusListener;
    std::function<void(bool)> SetFirebaseFetchDataAsyncSuccess;
    std::function<void(bool, const std::string&)> OnUserSourceListenerCallback;
    std::function<void(bool, const std::string&, const std::string&)> OnUserSourceWithClickLabelListenerCallback;

    /// Opens the configured privacy page (ZBStaticParams::PrivacyUrl) in the
    /// system's browser; does nothing while the address is empty.
    void OpenPrivacy();
};

}  // namespace kit
