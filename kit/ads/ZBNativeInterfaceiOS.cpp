/*
 * Carries an iOS host's ad and analytics reports over to the kit's main thread. BindHost gives the
 * platform's host service a set of static functions, and each of those queues its work through
 * OnMain instead of acting on the calling thread. Play, close and failure reports go on to the H5
 * ad unit, while events go to analytics. An ad information document is parsed first and its eCPM
 * text turned into a number; a native impression then also reaches the key events.
 */
#include "kit/ads/ZBNativeInterfaceiOS.h"

#include <any>
#include <charconv>
#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "kit/ads/DocumentFields.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBH5Ad.h"
#include "kit/analytics/KeyEventRules.h"
#include "kit/analytics/ZBAnalyticsManager.h"
#include "kit/analytics/ZBKeyEventsManager.h"
#include "kit/core/Loom.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBTools.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

using S = ZBInnerStaticSting;

// Nothing of a host's call touches the kit before the main thread runs it.
void OnMain(std::function<void()> work) {
    // The queued function owns the work until it runs; the dispatcher's argument is not used. Work
    // must capture by value, since the host's arguments may be gone by then.
    Loom::QueueOnMainThread([work = std::move(work)](const std::any&) { work(); });
}

using docfields::ReadText;

}  // namespace

std::optional<ZBNativeInterfaceiOS::AdInfo> ZBNativeInterfaceiOS::AdInfo::FromJson(std::string_view text,
                                                                                   std::string* error) {
    std::string ignored;
    // A caller that passes no error string gets a local one, so the code below can write a reason
    // without testing for null.
    if (!error) error = &ignored;
    // With exceptions off, malformed text comes back as a discarded value. Valid JSON of another
    // kind, such as [1, 2], is refused by the object test.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        *error = "not a JSON object";
        return std::nullopt;
    }
    AdInfo info;
    // The chain stops at the first field refused, so the reason in *error is that field's and no
    // later read replaces it.
    if (!(ReadText(doc, "eventName", info.eventName, error) && ReadText(doc, "ad_ecpm", info.ad_ecpm, error) &&
          ReadText(doc, "ad_id", info.ad_id, error) && ReadText(doc, "ad_platform", info.ad_platform, error)))
        return std::nullopt;
    // An absent or null Time keeps the default 0. A fraction such as 1.5 or a quoted "15" is
    // refused, and so is 2147483648, one above the 32-bit maximum.
    if (auto it = doc.find("Time"); it != doc.end() && !it->is_null()) {
        const bool whole = it->is_number_integer() && it->get<std::int64_t>() >= INT32_MIN &&
                           it->get<std::int64_t>() <= INT32_MAX;
        if (!whole) {
            *error = "Time is not a 32-bit whole number";
            return std::nullopt;
        }
        info.Time = static_cast<std::int32_t>(it->get<std::int64_t>());
    }
    if (info.eventName.empty()) {
        *error = "eventName is missing";
        return std::nullopt;
    }
    return info;
}

double ZBNativeInterfaceiOS::ParseEcpm(std::string_view text) {
    double value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(begin, end, value);
    // The whole text must be one number: "12.5" gives 12.5, while "12.5 USD" stops early and gives
    // 0, as do empty text and a number too large for a double.
    if (ec != std::errc() || stop != end) return 0;
    // Revenue that is not a finite amount of at least 0 would corrupt the key events' totals.
    return std::isfinite(value) && value >= 0 ? value : 0;
}

void ZBNativeInterfaceiOS::rewardAdStartPlayHandle(double ecpm) {
    OnMain([ecpm] { ZBH5Ad::Instance()->OnRewardStartPlay(ecpm); });
}
void ZBNativeInterfaceiOS::interAdStartPlayHandle(double ecpm) {
    OnMain([ecpm] { ZBH5Ad::Instance()->OnInterStartPlay(ecpm); });
}
void ZBNativeInterfaceiOS::rewardAdCloseHandle(bool isReward) {
    OnMain([isReward] { ZBH5Ad::Instance()->OnRewardAdClose(isReward); });
}
void ZBNativeInterfaceiOS::interAdCloseHandle() {
    OnMain([] { ZBH5Ad::Instance()->OnInterAdClose(); });
}
void ZBNativeInterfaceiOS::rewardAdShowFailHandle() {
    OnMain([] { ZBH5Ad::Instance()->OnRewardPlayFail(); });
}
void ZBNativeInterfaceiOS::h5LogEventHandle(const std::string& eventName, const std::string& rsp) {
    // Both strings are captured as copies because the references end with the host's call. The
    // JSON is turned into a dictionary on the main thread too.
    OnMain([eventName, rsp] {
        ZBAnalyticsManager::Instance()->TrackEvent(eventName, ZBTools::JsonToDictionary(rsp), TrackEventPlatform::All);
    });
}
void ZBNativeInterfaceiOS::logEventHandle(const std::string& para) {
    OnMain([para] { LogAdInfo(para); });
}

void ZBNativeInterfaceiOS::LogAdInfo(const std::string& para) {
    std::string error;
    const std::optional<AdInfo> info = AdInfo::FromJson(para, &error);
    if (!info) {
        platform::Log::Warningf("iOS host: an ad information document was ignored ({})", error);
        return;
    }
    // Unreadable eCPM text does not drop the document: "abc" still logs the event, with an eCPM of
    // 0.
    const double ecpm = ParseEcpm(info->ad_ecpm);
    const ParamMap params = {{S::ParamAdInfoTime, info->Time},
                                           {S::ParamAdInfoPlatform, info->ad_platform},
                                           {S::ParamAdInfoEcpm, ecpm},
                                           {S::ParamAdInfoId, info->ad_id}};
    ZBAnalyticsManager::Instance()->LogEvent(info->eventName, params);
    if (info->eventName == S::EventNativeImpression)
        ZBKeyEventsManager::Instance()->LogEvents(static_cast<int>(ZBKeyEventsAdsType::NATIVE), ecpm);
}

void ZBNativeInterfaceiOS::BindHost() {
    platform::HostAdCallbacks cb;
    cb.rewardClose = &rewardAdCloseHandle;
    cb.rewardShowFail = &rewardAdShowFailHandle;
    cb.interClose = &interAdCloseHandle;
    cb.interStartPlay = &interAdStartPlayHandle;
    cb.rewardStartPlay = &rewardAdStartPlayHandle;
    cb.h5LogEvent = &h5LogEventHandle;
    cb.logEvent = &logEventHandle;
    // The set is built in full before it is handed over in one call.
    platform::Services::Host().SetAdCallbacks(std::move(cb));
}

// The ad type is ignored.
void ZBNativeInterfaceiOS::ShowH5Ads(int) { BindHost(); }

}  // namespace kit
