/*
 * Reads the privacy address afresh on each call and opens it unless it is empty.
 */
#include "kit/core/ZBSDKManager.h"

#include "kit/core/ZBStaticParams.h"
#include "platform/engine/Application.h"

namespace kit {

void ZBSDKManager::OpenPrivacy() {
    if (ZBStaticParams::PrivacyUrl.empty()) return;
    platform::Application::OpenURL(ZBStaticParams::PrivacyUrl);
}

}  // namespace kit
