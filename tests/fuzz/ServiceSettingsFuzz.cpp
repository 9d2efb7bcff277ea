// Services settings files: read or refused with a reason, and every client's
// section of what is read checked as the stand-ins do, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/services/AdjustStandIn.h"
#include "platform/services/AdmobStandIn.h"
#include "platform/services/CloudMessagingStandIn.h"
#include "platform/services/FacebookStandIn.h"
#include "platform/services/FirebaseStandIn.h"
#include "platform/services/HostStandIn.h"
#include "platform/services/MaxStandIn.h"
#include "platform/services/PriceComparatorStandIn.h"
#include "platform/services/RemoteConfigStandIn.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ThinkingDataStandIn.h"
#include "platform/services/TopOnStandIn.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A function-local static is initialised once, on the first input, so logging goes off before
    // any parsing and stays off for later inputs. The comma expression only gives the static a
    // value to hold.
    static const bool quiet = (platform::Log::SetEnabled(false), true);
    (void)quiet;
    std::string error;
    // The view carries its own length, so the bytes need no terminating zero, and an empty input
    // arrives as a view of length 0.
    auto settings =
        platform::ServiceSettings::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "/tmp", &error);
    if (!settings) {
        // A refusal without a reason counts as a crash, just like a bad memory access.
        if (error.empty()) std::abort();
        return 0;
    }
    using namespace platform;
    (void)AdjustOptions::FromSettings(*settings, &error);
    (void)AdmobOptions::FromSettings(*settings, &error);
    (void)CloudMessagingOptions::FromSettings(*settings, &error);
    (void)FacebookOptions::FromSettings(*settings, &error);
    (void)FirebaseOptions::FromSettings(*settings, &error);
    (void)HostOptions::FromSettings(*settings, &error);
    (void)MaxOptions::FromSettings(*settings, &error);
    (void)PriceComparatorOptions::FromSettings(*settings, &error);
    (void)RemoteConfigOptions::FromSettings(*settings, &error);
    (void)ThinkingDataOptions::FromSettings(*settings, &error);
    (void)TopOnOptions::FromSettings(*settings, &error);
    // The results of the FromSettings calls are dropped, so a client may refuse its section
    // without failing the run.
    return 0;
}
