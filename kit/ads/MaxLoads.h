#pragma once
#include <optional>
#include <string>

#include "platform/services/MaxClient.h"

namespace kit {

/// The loading steps the MAX interstitial and rewarded units share, with their
/// own event names. Main thread only.
class MaxLoads {
public:
    struct Events {
        const char* loadStart;
        const char* loadSuccess;
        const char* loadFailure;
    };

    /// Requests the main unit and, when `spare` is set, the spare one (one
    /// load-start event each); returns the request time for the durations.
    static float Request(platform::MaxAdFormat format, const std::string& main, const std::string& spare,
                         const Events& events);
    /// The load-success event: whole seconds since `loadStartTime`, network, placement, revenue.
    static void TrackLoaded(const Events& events, float loadStartTime, const platform::MaxAdInfo& adInfo);
    /// The load-failure event: whole seconds, the message without symbols, the codes.
    static void TrackFailed(const Events& events, float loadStartTime, const platform::MaxErrorInfo& error);
    /// The stored revenue of a ready unit; -1 when not ready or nothing is stored.
    static double Revenue(bool ready, const std::optional<platform::MaxAdInfo>& info);
};

}  // namespace kit
