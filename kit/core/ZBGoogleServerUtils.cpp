#include "kit/core/ZBGoogleServerUtils.h"

#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace kit {

bool ZBGoogleServerUtils::IsGooglePlayServicesAvailable() {
    auto status = platform::Services::Host().GetPlayServicesStatus(kMinimumVersion);
    if (!status.ok()) {
        // A failing check must not take the caller down: not available.
        platform::Log::Errorf("Play services: the availability check failed: {}", status.error);
        return false;
    }
    return *status.value == 0;
}

}  // namespace kit
