/*
 * Passes native ad requests to the host app's bridge after checking that native ads are allowed
 * and that the slot is visible. Loading, showing and the ready check share one refusal test;
 * showing also cuts the slot to the current screen size, and the bridge gets the cut rectangle.
 */
#include "kit/ads/ZBNativeAd.h"

#include <algorithm>
#include <cmath>

#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBNativeInterface.h"
#include "kit/core/ZBStaticParams.h"
#include "platform/render/Screen.h"

namespace kit {

// Review mode is asked first, so a missing unit is not logged as an error there.
bool ZBNativeAd::Refused() {
    ZBAdsManager* ads = ZBAdsManager::Instance();
    return ads->IsReviewModel() || ads->IsAdUnitEmpty(ZBStaticParams::NativeUnitId, ZBAdsManager::ADType::Native);
}

void ZBNativeAd::LoadNative() {
    ZBDebugger::LogDebug("Native ad unit: " + ZBStaticParams::NativeUnitId);
    if (Refused()) return;
    ZBNativeInterface::Instance()->LoadNative(ZBStaticParams::NativeUnitId);
    // Counts the request, not an ad that has arrived.
    ZBAdsHooks::TrackEvent(NativeLoadEvent);
}

std::optional<platform::Rect> ZBNativeAd::OnScreen(const platform::Rect& rect, float width, float height) {
    // NaN has to be caught here: it compares false with everything, so the size tests below would
    // let it through.
    const bool finite = std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
                        std::isfinite(rect.height);
    if (!finite || rect.width <= 0 || rect.height <= 0) return std::nullopt;
    // Cuts by corners, not by size. On a 1080 x 1920 screen, x -20, y 50, 100 x 40 has its right
    // edge at 80 and becomes x 0, y 50, 80 x 40. A slot starting at x 1080 only touches the edge
    // and gives nullopt.
    const float x0 = std::max(rect.x, 0.0f), y0 = std::max(rect.y, 0.0f);
    const float x1 = std::min(rect.x + rect.width, width), y1 = std::min(rect.y + rect.height, height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return platform::Rect(x0, y0, x1 - x0, y1 - y0);
}

void ZBNativeAd::ShowNative(const platform::Rect& pRect, const platform::Camera* pCam, const std::string& pAdPos) {
    if (Refused()) return;
    const auto rect = OnScreen(pRect, static_cast<float>(platform::Screen::width()),
                               static_cast<float>(platform::Screen::height()));
    if (!rect) {
        ZBDebugger::LogError("Native ad slot at " + pAdPos + " is not on the screen: nothing shown");
        return;
    }
    ZBNativeInterface::Instance()->ShowNative(*rect, pCam, pAdPos);
    ZBAdsHooks::AdjTrackEvent(ZBAdjustEvent::NA_Show);
}

// Works in review mode too, so an ad drawn before can still be taken away.
void ZBNativeAd::RemoveNative() {
    if (!ZBStaticParams::NativeUnitId.empty()) ZBNativeInterface::Instance()->RemoveNative();
}

bool ZBNativeAd::IsNativeReady() {
    if (Refused()) return false;
    return ZBNativeInterface::Instance()->IsNativeAdReady();
}

}  // namespace kit
