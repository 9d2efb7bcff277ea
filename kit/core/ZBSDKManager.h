#pragma once
#include "kit/core/ZBSingleton.h"

namespace kit {

/// The one class through which the game reaches the kit; comes alive on the
/// first ZBSDKManager::Instance(). Main thread only.
class ZBSDKManager : public ZBSingleton<ZBSDKManager> {
public:
    /// Opens the configured privacy page (ZBStaticParams::PrivacyUrl) in the
    /// system's browser; does nothing while the address is empty.
    void OpenPrivacy();
};

}  // namespace kit
