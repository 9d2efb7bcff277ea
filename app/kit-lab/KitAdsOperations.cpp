// The ads mediation's rows of the lab's operation table, and its part of the
// run's summary: per show request, the route taken (and the unit it showed),
// the focus changes, each caller callback with its value and the revenue
// reported while it ran.
#include <optional>
#include <string>
#include <vector>

#include "app/kit-lab/KitOperations.h"
#include "kit/ads/ZBAdsHooks.h"
#include "kit/ads/ZBAdsManager.h"
#include "kit/ads/ZBIVADType.h"
#include "kit/core/ZBBannerType.h"
#include "kit/sdk/ZBSDKManager.h"
#include "platform/services/Services.h"

namespace kitlab {

namespace {

using Kind = KitArg::Kind;
kit::ZBSDKManager& Kit() { return *kit::ZBSDKManager::Instance(); }

const std::vector<std::pair<std::string, int>> kSlots = {{"NULL", -1}, {"IV1", 0}, {"IV2", 1}, {"IV3", 2}, {"IV4", 3},
                                                         {"IV5", 4},   {"IV6", 5}, {"IV7", 6}, {"IV8", 7}};

const std::vector<std::pair<std::string, int>> kBannerTypes = {
    {"Normal", static_cast<int>(kit::ZBBannerType::Normal)}, {"Collapsible", static_cast<int>(kit::ZBBannerType::Collapsible)}};

/// The show requests of the run, newest last; the hooks file what happens into the newest.
nlohmann::json& Requests() {
    static nlohmann::json requests = nlohmann::json::array();
    return requests;
}

/// The request whose ad took the screen last: the focus coming back and the
/// revenue belong to it, even when a later request was made meanwhile.
std::optional<std::size_t>& OnScreen() {
    static std::optional<std::size_t> index;
    return index;
}

nlohmann::json* Current() {
    if (Requests().empty()) return nullptr;
    if (OnScreen() && *OnScreen() < Requests().size()) return &Requests()[*OnScreen()];
    return &Requests().back();
}

void Note(const char* what, nlohmann::json value) {
    if (nlohmann::json* r = Current()) (*r)[what].push_back(std::move(value));
}

/// Where each route was noted in the services' record: the show call the
/// route made follows it (a route is noted just before its network is asked).
struct RouteMark {
    std::size_t request;
    std::size_t route;
    std::size_t recordedBefore;
};
std::vector<RouteMark>& RouteMarks() {
    static std::vector<RouteMark> marks;
    return marks;
}

/// The unit a network's show call named; nullopt for any other call.
std::optional<nlohmann::json> ShownUnit(const platform::RecordedCall& c) {
    const bool show = (c.client == "max" && c.call == "ShowAd") || (c.client == "admob" && c.call == "Show") ||
                      (c.client == "topon" && c.call == "ShowAutoAd");
    if (show && c.args.size() >= 2) return c.args[1];
    if (c.client == "host" && c.call == "ShowH5Ads") return nlohmann::json();  // an H5 ad has no unit
    return std::nullopt;
}

/// Listens to the mediation once: the route hook, the focus listener and the
/// revenue of every paid impression (each passed on to what was there).
void Listen() {
    static bool listening = false;
    if (listening) return;
    listening = true;
    kit::ZBAdsHooks& hooks = kit::ZBAdsHooks::Get();
    auto route = hooks.routeChosen;
    hooks.routeChosen = [route](kit::ZBAdsManager::ADType type, kit::AdRoute::Way way, kit::AdRoute::Target target) {
        Note("routes", {{"type", kit::ZBAdsManager::MemberName(type)},
                        {"way", kit::AdRoute::MemberName(way)},
                        {"network", kit::AdRoute::MemberName(target)},
                        {"unit", nullptr}});
        if (nlohmann::json* r = Current()) {
            const std::vector<platform::RecordedCall> calls = platform::Services::Recorder().Calls();
            nlohmann::json& noted = (*r)["routes"].back();
            // The price route asked the comparator just before: its five entries.
            if (way == kit::AdRoute::Way::Price || way == kit::AdRoute::Way::NoNetwork) {
                for (auto c = calls.rbegin(); c != calls.rend(); ++c) {
                    if (c->client == "comparator" && c->call == "Compare" && !c->args.empty()) {
                        noted["prices"] = c->args[0];
                        break;
                    }
                }
            }
            if (target != kit::AdRoute::Target::None)
                RouteMarks().push_back(
                    {static_cast<std::size_t>(r - &Requests()[0]), (*r)["routes"].size() - 1, calls.size()});
        }
        if (route) route(type, way, target);
    };
    auto keyEvent = hooks.logKeyEvent;
    hooks.logKeyEvent = [keyEvent](int adsType, double revenue) {
        Note("revenue", {{"adsType", adsType}, {"value", revenue}});
        if (keyEvent) keyEvent(adsType, revenue);
    };
    auto focus = Kit().SetGameFocusListener;
    Kit().SetGameFocusListener = [focus](bool hasFocus) {
        if (!hasFocus && !Requests().empty()) OnScreen() = Requests().size() - 1;
        Note("focus", hasFocus);
        if (focus) focus(hasFocus);
    };
}

void Begin(const KitCall& c, const char* op) {
    Listen();
    Requests().push_back({{"step", c.step}, {"op", op}, {"routes", nlohmann::json::array()},
                          {"focus", nlohmann::json::array()}, {"callbacks", nlohmann::json::array()},
                          {"revenue", nlohmann::json::array()}});
}

/// The lab's recording callback, also filed under its request.
template <typename... A>
std::function<void(A...)> Answer(KitCall& c, std::string name) {
    auto record = c.Callback<A...>(name);
    const std::size_t index = Requests().size() - 1;
    return [record, name, index](A... args) {
        Requests()[index]["callbacks"].push_back(
            {{"callback", name}, {"args", nlohmann::json::array({KitCallbacks::ToJson(args)...})}});
        record(args...);
    };
}

}  // namespace

std::vector<KitOperation> KitOperations::AdsOperations() {
    return {
        {"InitializeSdk", {}, [](KitCall& c) -> nlohmann::json {
             Kit().InitializeSdk(c.Callback<>());
             return nullptr;
         }},
        {"ShowInterstitial", {{"adPos", Kind::Text, {}}, {"slot", Kind::Enum, kSlots}}, [](KitCall& c) -> nlohmann::json {
             Begin(c, "ShowInterstitial");
             Kit().ShowInterstitial(c.args[0].get<std::string>(), static_cast<kit::ZBIVADType>(c.args[1].get<int>()),
                                    Answer<bool>(c, "close"));
             return nullptr;
         }},
        {"IsInterstitialReady", {{"adPos", Kind::Text, {}}, {"slot", Kind::Enum, kSlots}},
         [](KitCall& c) -> nlohmann::json {
             return Kit().IsInterstitialReady(c.args[0].get<std::string>(),
                                              static_cast<kit::ZBIVADType>(c.args[1].get<int>()));
         }},
        {"ShowRewardedAd", {{"adPos", Kind::Text, {}}, {"useSDKToast", Kind::Bool, {}}, {"toastContent", Kind::Text, {}}},
         [](KitCall& c) -> nlohmann::json {
             Begin(c, "ShowRewardedAd");
             Kit().ShowRewardedAd(c.args[0].get<std::string>(), Answer<bool>(c, "reward"), Answer<>(c, "showFailed"),
                                  c.args[1].get<bool>(), c.args[2].get<std::string>());
             return nullptr;
         }},
        {"IsRewardedAdReady", {}, [](KitCall&) -> nlohmann::json { return Kit().IsRewardedAdReady(); }},
        {"SetLogEnable", {{"enable", Kind::Bool, {}}}, [](KitCall& c) -> nlohmann::json {
             Kit().SetLogEnable(c.args[0].get<bool>());
             return nullptr;
         }},
        {"ShowBanner", {{"bannerType", Kind::Enum, kBannerTypes}, {"googlePos", Kind::Int, {}}},
         [](KitCall& c) -> nlohmann::json {
             Kit().ShowBanner(static_cast<kit::ZBBannerType>(c.args[0].get<int>()), c.args[1].get<int>());
             return nullptr;
         }},
        {"HideBanner", {}, [](KitCall&) -> nlohmann::json {
             Kit().HideBanner();
             return nullptr;
         }},
        // The slot in screen pixels from the bottom-left; no camera (the host gets no camera name).
        {"ShowNative",
         {{"x", Kind::Float, {}}, {"y", Kind::Float, {}}, {"width", Kind::Float, {}}, {"height", Kind::Float, {}},
          {"adPos", Kind::Text, {}}},
         [](KitCall& c) -> nlohmann::json {
             Kit().ShowNative({c.args[0].get<float>(), c.args[1].get<float>(), c.args[2].get<float>(),
                               c.args[3].get<float>()},
                              nullptr, c.args[4].get<std::string>());
             return nullptr;
         }},
        {"RemoveNative", {}, [](KitCall&) -> nlohmann::json {
             Kit().RemoveNative();
             return nullptr;
         }},
        {"IsNativeAdReady", {}, [](KitCall&) -> nlohmann::json { return Kit().IsNativeAdReady(); }},
    };
}

nlohmann::json KitOperations::AdsSummary() {
    nlohmann::json requests = Requests();
    const std::vector<platform::RecordedCall> calls = platform::Services::Recorder().Calls();
    for (const RouteMark& m : RouteMarks()) {
        for (std::size_t i = m.recordedBefore; i < calls.size(); ++i) {
            if (auto unit = ShownUnit(calls[i])) {
                requests[m.request]["routes"][m.route]["unit"] = *unit;
                break;
            }
        }
    }
    return requests;
}

}  // namespace kitlab
