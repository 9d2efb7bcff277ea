/*
 * Sends load requests to the MAX client and reports their outcomes as analytics events. Nothing is
 * stored here: the caller keeps the time Request returns and passes it back to TrackLoaded or
 * TrackFailed, which work out the duration from it.
 */
#include "kit/ads/MaxLoads.h"

#include <cmath>

#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBInterstitialAd.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBTools.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

using S = ZBInnerStaticSting;

// Rounds up, so a load started at 10.0 and finished at 12.3 counts as 3 seconds.
float Duration(float loadStartTime) { return std::ceil(ZBInterstitialAd::Now() - loadStartTime); }

}  // namespace

float MaxLoads::Request(platform::MaxAdFormat format, const std::string& main, const std::string& spare,
                        const Events& events) {
    platform::IMaxClient& client = platform::Services::Max();
    client.LoadAd(format, main);
    ZBDebugger::LogDebug("MAX: load " + main);
    if (!spare.empty()) {
        ZBDebugger::LogDebug("MAX: load spare " + spare);
        client.LoadAd(format, spare);
        ZBAdsHooks::TrackEvent(events.loadStart);
    }
    ZBAdsHooks::TrackEvent(events.loadStart);
    // Taken once, after the requests went out, so the main and the spare unit share one start
    // time.
    return ZBInterstitialAd::Now();
}

void MaxLoads::TrackLoaded(const Events& events, float loadStartTime, const platform::MaxAdInfo& adInfo) {
    ZBAdsHooks::TrackEvent(events.loadSuccess, {{S::ParamLoadDuration, Duration(loadStartTime)},
                                                {S::ParamNetwork, adInfo.networkName},
                                                {S::ParamPlacement, adInfo.networkPlacement},
                                                {S::ParamRevenue, adInfo.revenue}});
}

void MaxLoads::TrackFailed(const Events& events, float loadStartTime, const platform::MaxErrorInfo& error) {
    ZBAdsHooks::TrackEvent(events.loadFailure, {{S::ParamLoadDuration, Duration(loadStartTime)},
                                                {S::ParamMessage, ZBTools::RemoveSymbols(error.message)},
                                                {S::ParamErrorCode, error.code},
                                                {S::ParamMediatedErrorCode, error.mediatedNetworkErrorCode}});
}

double MaxLoads::Revenue(bool ready, const std::optional<platform::MaxAdInfo>& info) {
    // A NaN or infinite revenue also reads as -1, which keeps it out of later price comparisons,
    // while a ready ad with revenue 0 keeps its 0.
    return ready && info && std::isfinite(info->revenue) ? info->revenue : -1;
}

}  // namespace kit
