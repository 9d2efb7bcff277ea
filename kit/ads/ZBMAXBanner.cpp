/*
 * Runs the single MAX banner unit: creates it, moves and shows it on request, and loads it again
 * after a failure. SetBannerCallback routes the client's events to the handlers through
 * OnMainThread, and should run before LoadBanner so that the first result is heard. The load
 * handlers feed `retry`, which decides whether and when RetryLoadBanner is invoked by name.
 */
#include "kit/ads/ZBMAXBanner.h"

#include "kit/ads/OnMainThread.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBStaticParams.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

constexpr int kKeyEventBanner = 3;

platform::IMaxClient& Client() { return platform::Services::Max(); }

// The constant exists for its side effect: static initialization registers the class, so the
// delayed call can find its method by name.
const bool kRegistered = (ZBMAXBanner::Register(), true);

}  // namespace

void ZBMAXBanner::Register() {
    // The method name here must stay equal to the text given to Invoke in the load-failure
    // handler; the compiler does not check the pair.
    platform::ComponentRegistry::Get()
        .Register<ZBMAXBanner>("ZBMAXBanner")
        .Method("RetryLoadBanner", &ZBMAXBanner::RetryLoadBanner);
}

void ZBMAXBanner::SetBannerCallback() {
    platform::MaxEvents events;
    events.loaded = OnMainThread(this, &ZBMAXBanner::OnBannerAdLoadedEvent);
    events.loadFailed = OnMainThread(this, &ZBMAXBanner::OnBannerAdLoadFailedEvent);
    events.clicked = OnMainThread(this, &ZBMAXBanner::OnBannerAdClickedEvent);
    events.revenuePaid = OnMainThread(this, &ZBMAXBanner::OnBannerAdRevenuePaidEvent);
    events.expanded = OnMainThread(this, &ZBMAXBanner::OnBannerAdExpandedEvent);
    events.collapsed = OnMainThread(this, &ZBMAXBanner::OnBannerAdCollapsedEvent);
    Client().SetEvents(platform::MaxAdFormat::Banner, std::move(events));
}

void ZBMAXBanner::LoadBanner() {
    Client().SetBannerBackgroundColor(ZBStaticParams::MaxBannerId, 0, 0, 0, 0);
    // The bottom centre is only the starting place, as ShowBanner sets the position again before
    // each show.
    Client().CreateBanner(ZBStaticParams::MaxBannerId, BottomCenter);
}

void ZBMAXBanner::ShowBanner(int _maxPos) {
    Client().UpdateBannerPosition(ZBStaticParams::MaxBannerId, _maxPos);
    Client().ShowBanner(ZBStaticParams::MaxBannerId);
}

void ZBMAXBanner::HideBanner() { Client().HideBanner(ZBStaticParams::MaxBannerId); }
void ZBMAXBanner::DestroyBanner() { Client().DestroyBanner(ZBStaticParams::MaxBannerId); }

void ZBMAXBanner::OnBannerAdLoadedEvent(const std::string& adunit, const platform::MaxAdInfo&) {
    ZBDebugger::LogDebug("MAX banner loaded: " + adunit);
    retry.OnLoaded();
    isBannerLoaded = true;
}

void ZBMAXBanner::OnBannerAdLoadFailedEvent(const std::string& adunit, const platform::MaxErrorInfo& error) {
    ZBDebugger::LogDebug("MAX banner load failed: " + adunit + " " + error.message);
    // An empty result from `retry` means that no reload is scheduled for this failure.
    if (auto delay = retry.OnLoadFailed()) Invoke("RetryLoadBanner", static_cast<float>(*delay));
}

void ZBMAXBanner::RetryLoadBanner() {
    // The retry state is updated before the load, so a failure of the new attempt is judged
    // against the current state.
    retry.OnRetryDue();
    LoadBanner();
}

void ZBMAXBanner::OnBannerAdClickedEvent(const std::string&, const platform::MaxAdInfo&) {}
void ZBMAXBanner::OnBannerAdExpandedEvent(const std::string&, const platform::MaxAdInfo&) {}
void ZBMAXBanner::OnBannerAdCollapsedEvent(const std::string&, const platform::MaxAdInfo&) {}

void ZBMAXBanner::OnBannerAdRevenuePaidEvent(const std::string&, const platform::MaxAdInfo& adInfo) {
    lastBannerAdInfo = adInfo;
    // Each paid impression is reported once, here.
    ZBAdsHooks::TrackMaxRevenue(adInfo);
    ZBAdsHooks::LogKeyEvent(kKeyEventBanner, adInfo.revenue);
}

}  // namespace kit
