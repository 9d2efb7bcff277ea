/*
 * Runs two banner slots, normal and collapsible, through one set of steps: SlotOf binds a slot's
 * fields together, and creating, listening, loading and showing all work on that bundle. Control
 * enters through SetBanner, the by-name retries and repeats, or a view's events. Events are queued
 * to the main thread with the generation of the view that sent them, and ViewOf turns away those
 * whose view has been replaced or destroyed. The shown flags link showing with loading: a load
 * hides its view unless the slot is on screen. Paid events fan out to the tracking hooks.
 */
#include "kit/ads/ZBAdmobBanner.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <string>

#include "kit/ads/AdmobResponse.h"
#include "kit/ads/ZBAdmobTools.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/core/GameListeners.h"
#include "kit/core/Loom.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBStaticParams.h"
#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Handle.h"
#include "platform/render/Screen.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

using S = ZBInnerStaticSting;
using Type = ZBAdsManager::ZBBannerType;
// The number OnPaid hands to LogKeyEvent along with the revenue.
constexpr int kKeyEventBanner = 3;

// Initialising this constant is what runs Register, before main's code needs the names; the comma
// expression then yields true just to have a value to store.
const bool kRegistered = (ZBAdmobBanner::Register(), true);

}  // namespace

/// One slot's fields, so the two slots share every step.
struct ZBAdmobBanner::Slot {
    // Most members are references into the adapter or the static parameters, so writing slot.shown
    // or slot.view changes the adapter itself. A Slot is meant for use within one call and must
    // not outlive the adapter.
    const std::string& unit;
    std::shared_ptr<platform::IAdmobBannerView>& view;
    LoadRetry& retry;
    bool& ready;
    std::uint64_t& generation;
    bool& shown;
    const char* retryMethod;
    const char* name;
};

void ZBAdmobBanner::Register() {
    // These strings are the keys for calls by name. They must stay equal to the names in SlotOf
    // and IfManualRefresh, or a retry or refresh no longer finds its method.
    platform::ComponentRegistry::Get()
        .Register<ZBAdmobBanner>("ZBAdmobBanner")
        .Method("LoadNormalBanner", &ZBAdmobBanner::LoadNormalBanner)
        .Method("LoadCollapsibleBanner", &ZBAdmobBanner::LoadCollapsibleBanner)
        .Method("RetryLoadNormalBanner", &ZBAdmobBanner::RetryLoadNormalBanner)
        .Method("RetryLoadCollapsibleBanner", &ZBAdmobBanner::RetryLoadCollapsibleBanner);
}

ZBAdmobBanner::Slot ZBAdmobBanner::SlotOf(ZBBannerType type) {
    // The braces fill Slot by position, so the order here must follow the order of its fields; the
    // two bool and the two text members would swap without a compile error.
    if (type == Type::Collapsible)
        return {ZBStaticParams::AdmobCollapsibleBannerId, collapsibleBannerView, collapsibleRetry, _collapsibleReady,
                collapsibleGeneration_, collapsibleShown_, "RetryLoadCollapsibleBanner", "collapsible"};
    return {ZBStaticParams::AdmobBannerId, normalBannerView, normalRetry, _normalReady,
            normalGeneration_, normalShown_, "RetryLoadNormalBanner", "normal"};
}

// The views come first because listening and loading both work on them. CreateView has already
// attached listeners, and the two Add calls attach an equal set under the same generation. The
// refresh is started last, so its first reload comes one full period after these loads.
void ZBAdmobBanner::SetBanner() {
    CreateNormalAdmobBannerView();
    CreateCollapsibleAdmobBannerView();
    AddCollapsibleListenToAdEvents();
    AddNornalListenToAdEvents();
    LoadCollapsibleBanner();
    LoadNormalBanner();
    IfManualRefresh();
}

void ZBAdmobBanner::CreateNormalAdmobBannerView() { CreateView(Type::Normal); }
void ZBAdmobBanner::CreateCollapsibleAdmobBannerView() { CreateView(Type::Collapsible); }
void ZBAdmobBanner::AddNornalListenToAdEvents() { Listen(Type::Normal); }
void ZBAdmobBanner::AddCollapsibleListenToAdEvents() { Listen(Type::Collapsible); }
void ZBAdmobBanner::LoadNormalBanner() { Load(Type::Normal); }
void ZBAdmobBanner::LoadCollapsibleBanner() { Load(Type::Collapsible); }

void ZBAdmobBanner::CreateView(ZBBannerType type) {
    Slot slot = SlotOf(type);
    if (ZBAdsManager::Instance()->IsAdUnitEmpty(slot.unit, ZBAdsManager::ADType::Banner)) return;
    ZBDebugger::LogDebug(std::string("AdMob ") + slot.name + " banner view for " + slot.unit);
    // This drops the views of both slots, not just this one; the other slot gets a new view when
    // its next Load finds none.
    if (slot.view) DestoryBanner();
    slot.view = platform::Services::Admob().CreateBannerView(slot.unit, platform::AdmobAdSize::Banner(),
                                                             platform::AdmobAdPosition::Bottom);
    // Raised before Listen, which copies the number into the handlers. The first view of a slot is
    // generation 1 and its replacement 2, so a late event still carrying 1 no longer matches in
    // ViewOf.
    ++slot.generation;
    // A view made again (after a destroy, by a retry or a refresh) must report
    // its revenue and retry its failures like the first one.
    Listen(type);
}

void ZBAdmobBanner::Listen(ZBBannerType type) {
    Slot slot = SlotOf(type);
    if (slot.unit.empty() || !slot.view) return;
    // The handlers hold a handle rather than a bare pointer, because they may run after the
    // adapter is destroyed; get() is then null and the call is dropped.
    const platform::Handle<ZBAdmobBanner> self(this);
    const std::uint64_t gen = slot.generation;
    // Each event is copied to the main thread and dropped there when the
    // adapter or this view is gone.
    auto post = [self](std::function<void(ZBAdmobBanner&)> call) {
        Loom::QueueOnMainThread([self, call = std::move(call)](const std::any&) {
            if (ZBAdmobBanner* b = self.get()) call(*b);
        });
    };
    platform::AdmobBannerEvents e;
    e.loaded = [post, type, gen] { post([type, gen](ZBAdmobBanner& b) { b.OnLoaded(type, gen); }); };
    // The error is captured by value, since the reference is only good during the callback while
    // the queued call runs later. The paid value is treated the same way.
    e.loadFailed = [post, type, gen](const platform::AdmobError& error) {
        post([type, gen, error](ZBAdmobBanner& b) { b.OnLoadFailed(type, gen, error); });
    };
    e.paid = [post, type, gen](const platform::AdmobAdValue& value) {
        post([type, gen, value](ZBAdmobBanner& b) { b.OnPaid(type, gen, value); });
    };
    e.fullScreenContentClosed = [post, type, gen] {
        post([type, gen](ZBAdmobBanner& b) { b.OnFullScreenClosed(type, gen); });
    };
    slot.view->SetEvents(std::move(e));
}

void ZBAdmobBanner::Load(ZBBannerType type) {
    Slot slot = SlotOf(type);
    if (slot.unit.empty()) return;
    // A missing view is made on demand, which is how a slot recovers after DestoryBanner.
    // CreateView may decline the unit, so the view is tested again before use.
    if (!slot.view) CreateView(type);
    if (!slot.view) return;
    ZBDebugger::LogDebug(std::string("AdMob ") + slot.name + " banner load");
    platform::AdmobAdRequest request;
    if (type == Type::Collapsible) request.extras[platform::AdmobAdRequest::kCollapsibleKey] = CollapsibleExtraValue;
    slot.view->LoadAd(request);
    // A loaded banner stays hidden until shown; a reload of a banner on screen
    // (a refresh or a retry) leaves it there.
    if (!slot.shown) slot.view->Hide();
}

void ZBAdmobBanner::IfManualRefresh() {
    // The default 0 means no refresh. With t = 30 both slots reload at 30, 60, 90 seconds and so
    // on, on the same views as long as these exist.
    const int t = ZBAdsHooks::GetRemoteConfigInt(S::BannerManualRefreshKey, 0);
    if (t <= 0) return;
    InvokeRepeating("LoadNormalBanner", static_cast<float>(t), static_cast<float>(t));
    InvokeRepeating("LoadCollapsibleBanner", static_cast<float>(t), static_cast<float>(t));
}

void ZBAdmobBanner::ShowBanner(ZBBannerType type, platform::AdmobAdPosition position) {
    // Both events are sent before the view is checked, so they count requests to show, including
    // those that find no view. EventBannerDisplay below is sent only when a view was shown.
    ZBAdsHooks::TrackEvent(S::EventBannerShown1);
    ZBAdsHooks::TrackEvent(S::EventBannerShown2);
    Slot slot = SlotOf(type);
    if (!slot.view) return;
    slot.view->SetPosition(position);
    slot.view->Show();
    // Set so that later loads of this slot skip their Hide call and leave the banner on screen.
    slot.shown = true;
    if (type == Type::Collapsible) {
        // Asks the view what it really holds: a collapsible slot can be filled with an ordinary
        // banner, whose size is then reported at once like that of the normal slot.
        const bool collapsible = slot.view->IsCollapsible();
        ZBAdsHooks::TrackEvent(S::EventBannerDisplay, {{S::ParamBannerSlot, S::BannerSlotCollapsible},
                                                       {S::ParamBannerCollapsible, collapsible ? S::TextYes : S::TextNo}});
        // An expanded collapsible banner reports its size once it folds back.
        if (collapsible) return;
    } else {
        ZBAdsHooks::TrackEvent(S::EventBannerDisplay,
                               {{S::ParamBannerSlot, S::BannerSlotNormal}, {S::ParamBannerCollapsible, S::TextNo}});
    }
    ReportBannerSize(*slot.view);
}

void ZBAdmobBanner::ReportBannerSize(platform::IAdmobBannerView& view) {
    float w = view.GetWidthInPixels();
    float h = view.GetHeightInPixels();
    const int sw = platform::Screen::width();
    const int sh = platform::Screen::height();
    platform::Log::Infof("AdMob banner size {}x{} on a {}x{} screen", w, h, sw, sh);
    // Rejects NaN and infinity as well as zero and negative sizes, so the listener gets only
    // positive numbers while the screen itself has a positive size.
    if (!(std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0)) return;  // nothing a close button can sit on
    // Each side is capped by itself: a 1200x150 banner on a 1080x1920 screen is reported as
    // 1080x150.
    w = std::min(w, static_cast<float>(sw));
    h = std::min(h, static_cast<float>(sh));
    if (auto& listener = GameListeners::Get().OnBannerCustomCloseBtnDisplayChanged)
        listener(true, platform::Vector2(w, h));
}

// Hides both slots whichever one is on screen. The views live on and can be shown again without a
// load, and clearing the flags makes the next load hide its view again.
void ZBAdmobBanner::HideBanner() {
    if (normalBannerView && !ZBStaticParams::AdmobBannerId.empty()) {
        normalBannerView->Hide();
        normalShown_ = false;
    }
    if (collapsibleBannerView && !ZBStaticParams::AdmobCollapsibleBannerId.empty()) {
        collapsibleBannerView->Hide();
        collapsibleShown_ = false;
    }
}

void ZBAdmobBanner::DestoryBanner() {
    for (Type type : {Type::Normal, Type::Collapsible}) {
        // The generation is left alone here. An event that arrives before a new view is made still
        // matches it, but ViewOf then returns the empty pointer and the event is dropped all the
        // same.
        Slot slot = SlotOf(type);
        if (!slot.view) continue;
        slot.view->Destroy();
        slot.view.reset();
        slot.shown = false;
    }
}

bool ZBAdmobBanner::IsReadyBanner(ZBBannerType type) const {
    return type == Type::Collapsible ? _collapsibleReady : _normalReady;
}

bool ZBAdmobBanner::IsShown(ZBBannerType type) const {
    return type == Type::Collapsible ? collapsibleShown_ : normalShown_;
}

void ZBAdmobBanner::RetryLoadNormalBanner() {
    // The retry record hears that its pending retry has come due before the new load starts,
    // because that load may fail and ask for the next one.
    normalRetry.OnRetryDue();
    LoadNormalBanner();
}

void ZBAdmobBanner::RetryLoadCollapsibleBanner() {
    collapsibleRetry.OnRetryDue();
    LoadCollapsibleBanner();
}

std::shared_ptr<platform::IAdmobBannerView> ZBAdmobBanner::ViewOf(ZBBannerType type, std::uint64_t generation) {
    Slot slot = SlotOf(type);
    // Returns a shared pointer, so a handler keeps the view alive while it works, even if
    // something it calls destroys the banners.
    return slot.generation == generation ? slot.view : nullptr;
}

void ZBAdmobBanner::OnLoaded(ZBBannerType type, std::uint64_t generation) {
    auto view = ViewOf(type, generation);
    if (!view) return;
    Slot slot = SlotOf(type);
    ZBDebugger::LogDebug(std::string("AdMob ") + slot.name + " banner loaded: " + view->GetResponseInfo().ToString());
    slot.ready = true;
    // Tells the retry record of the success, which ends the run of failed loads.
    slot.retry.OnLoaded();
    ZBAdsHooks::TrackEvent(S::EventBannerLoadSuccess);
}

void ZBAdmobBanner::OnLoadFailed(ZBBannerType type, std::uint64_t generation, const platform::AdmobError& error) {
    if (!ViewOf(type, generation)) return;
    Slot slot = SlotOf(type);
    ZBDebugger::LogDebug(std::string("AdMob ") + slot.name + " banner load failed: " + error.ToString());
    // The record decides whether to retry: an empty result schedules nothing, otherwise the slot's
    // own method is called by name after the delay. The failure event is sent in both cases.
    if (auto delay = slot.retry.OnLoadFailed()) Invoke(slot.retryMethod, static_cast<float>(*delay));
    ZBAdsHooks::TrackEvent(S::EventBannerLoadFailure);
}

void ZBAdmobBanner::OnPaid(ZBBannerType type, std::uint64_t generation, const platform::AdmobAdValue& value) {
    auto view = ViewOf(type, generation);
    if (!view) return;
    // The value comes in millionths of a currency unit: 2500 micros become 0.0025. The impression
    // hook gets the raw value, the event and the key event this converted one.
    const float revenue = static_cast<float>(value.valueMicros) / 1000000.0f;
    ZBDebugger::LogDebug("AdMob banner paid " + ZBAdmobTools::PaidText(value));
    const platform::AdmobResponseInfo response = view->GetResponseInfo();
    const std::string placement = AdmobResponse::Placement(response);
    ZBAdsHooks::TrackAdmobImpression(response.loadedAdapter, value, ZBAdsManager::MemberName(ZBAdsManager::ADType::Banner),
                                     placement);
    ZBAdsHooks::TrackEvent(BannerRevenueEvent, {{S::ParamNetwork, response.loadedAdapter.adSourceName},
                                                {S::ParamPlacement, placement},
                                                {S::ParamRevenue, revenue}});
    ZBAdsHooks::AdjTrackEvent(ZBAdjustEvent::Banner_Show);
    ZBAdsHooks::LogKeyEvent(kKeyEventBanner, revenue);
}

// The counterpart of the early return in ShowBanner: the size held back there is reported here.
// For the normal slot the event is only logged.
void ZBAdmobBanner::OnFullScreenClosed(ZBBannerType type, std::uint64_t generation) {
    auto view = ViewOf(type, generation);
    if (!view) return;
    ZBDebugger::LogDebug("AdMob banner full-screen content closed");
    // The expanded collapsible banner folded back to banner size.
    if (type == Type::Collapsible) ReportBannerSize(*view);
}

}  // namespace kit
