#pragma once

#include "kit/ads/AdRoute.h"
#include "kit/ads/ZBAdsManager.h"

namespace kit {

/// The routing's questions for one full-screen type (interstitial or
/// rewarded), asked of the live networks when the routing asks them.
AdRoute::Probe LiveAdProbe(ZBAdsManager::ADType type);

/// The same with bidding on and the model fixed: the fronts' ShowPrior… and
/// ShowBidding… entries, which route as if the settings said so.
AdRoute::Probe LiveAdProbe(ZBAdsManager::ADType type, ZBAdsManager::AdsModel model);

}  // namespace kit
