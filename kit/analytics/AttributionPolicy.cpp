/*
 * Holds the decisions of attribution apart from any client: when to start, which token an event or
 * user group has, what names to report and when polling ends. The policy functions keep no state
 * and work from the texts, counts and draws passed in. AttributionPolling does keep state: Start
 * sets the network to compare with, and each Poll counts one step until a change or the limit ends
 * it.
 */
#include "kit/analytics/AttributionPolicy.h"

#include <nlohmann/json.hpp>

#include "kit/analytics/AnalyticsTexts.h"
#include "kit/analytics/RemoteText.h"

namespace kit {

std::string AdjustEventName(ZBAdjustEvent e) {
    switch (e) {
        case ZBAdjustEvent::Level_Enter: return "Level_Enter";
        case ZBAdjustEvent::Level_End: return "Level_End";
        case ZBAdjustEvent::IV_Show: return "IV_Show";
        case ZBAdjustEvent::RV_Show: return "RV_Show";
        case ZBAdjustEvent::NA_Show: return "NA_Show";
        case ZBAdjustEvent::SP_Show: return "SP_Show";
        case ZBAdjustEvent::Game_Time: return "Game_Time";
        case ZBAdjustEvent::X_Second: return "X_Second";
        case ZBAdjustEvent::RV_Show_Time: return "RV_Show_Time";
        case ZBAdjustEvent::X_RV: return "X_RV";
        case ZBAdjustEvent::Banner_Show: return "Banner_Show";
        default: return {};
    }
}

namespace {
// Indexed by the numeric value of AdjustStartMode, so the order here and in the enum must stay the
// same.
constexpr const char* kModeTexts[] = {"0", "1", "2", "3", "4", "5", "6"};
}

AdjustStartMode AttributionPolicy::ParseMode(const std::string& text) {
    // Stops before "6", which reaches Never by the same way as an unknown text.
    for (int i = 0; i < 6; ++i)
        if (text == kModeTexts[i]) return static_cast<AdjustStartMode>(i);
    return AdjustStartMode::Never;
}

const char* AttributionPolicy::ModeText(AdjustStartMode mode) { return kModeTexts[static_cast<int>(mode)]; }

AdjustStartDecision AttributionPolicy::Decide(AdjustStartMode mode, const AdjustStartCounts& c, int threshold) {
    auto when = [](bool ok) { return ok ? AdjustStartDecision::StartNow : AdjustStartDecision::Wait; };
    switch (mode) {
        case AdjustStartMode::AtOnce: return AdjustStartDecision::StartNow;
        // A threshold of 0 or less is met before any level has started.
        case AdjustStartMode::AfterLevelStarts: return when(c.levelStarts >= threshold);
        case AdjustStartMode::AfterLevelEnd: return when(c.levelEnds > 0);
        case AdjustStartMode::AfterRewarded: return when(c.rewardedShows > 0);
        case AdjustStartMode::AfterRewardedOrInterstitial: return when(c.rewardedShows > 0 || c.interstitialShows > 0);
        // Game time is not among the counts, so the caller is told to run a timer instead.
        case AdjustStartMode::AfterGameTime: return AdjustStartDecision::StartGameTimer;
        case AdjustStartMode::Never: break;
    }
    return AdjustStartDecision::Never;
}

bool AttributionPolicy::IsOrganic(const std::string& network) {
    return network.empty() || network == texts::kOrganicNetwork || network == texts::kUntrustedNetwork;
}

bool AttributionPolicy::ConsentOn(const std::string& percentText, int draw) {
    int percent = 0;
    // The fallback "100" is above every draw of 0..99, so an unreadable percentage means on.
    if (!RemoteText::ParseInt(percentText, percent)) RemoteText::ParseInt(kDefaultConsentPercent, percent);
    // An equal draw still counts as on: with 29 percent, draw 29 is on and draw 30 is off.
    return !(percent < draw);
}

std::optional<std::string> AttributionPolicy::TokenFor(const std::string& tableText, ZBAdjustEvent event) {
    // Has to come before the parse, which would discard an empty text and turn "no token" into
    // "unreadable table".
    if (tableText.empty()) return std::string();
    nlohmann::json doc = nlohmann::json::parse(tableText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    // One field that is neither text nor null makes the whole table unreadable, even when the
    // event asked for has a good token. This also comes before the event's name is looked at, so
    // None gets nullopt from such a table.
    for (const auto& [key, v] : doc.items())
        if (!v.is_string() && !v.is_null()) return std::nullopt;
    std::string field = AdjustEventName(event);
    if (field.empty()) return std::string();
    auto it = doc.find(field);
    if (it == doc.end() || it->is_null()) return std::string();
    return it->get<std::string>();
}

// Unlike TokenFor, looks only at the group's own field: in {"group_a":"t1","group_b":5} group "a"
// gets "t1" although the other entry is no text, and "b" gets an empty token.
std::string AttributionPolicy::UserGroupToken(const std::string& group, const std::string& tableText) {
    if (group.empty() || tableText.empty()) return {};
    nlohmann::json doc = nlohmann::json::parse(tableText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return {};
    auto it = doc.find(kUserGroupPrefix + group);
    if (it == doc.end() || !it->is_string()) return {};
    return it->get<std::string>();
}

std::string AttributionNames::Clean(std::string text) {
    for (std::size_t p; (p = text.find(kCleanRemoved)) != std::string::npos;) text.erase(p, 1);
    // Steps past each replacement, so a replacement holding the searched character would not loop
    // for ever. With both passes, "a+b" in double quotes becomes a b without them.
    for (std::size_t p = 0; (p = text.find(kCleanFrom, p)) != std::string::npos; p += 1) text.replace(p, 1, kCleanTo);
    return text;
}

bool AttributionNames::ApplyFacebookReferrer(const std::string& facebookDataJson) {
    nlohmann::json data = nlohmann::json::parse(facebookDataJson, nullptr, false);
    if (data.is_discarded() || !data.is_object()) return false;
    auto ref = data.find("fb_install_referrer");
    if (ref == data.end() || !ref->is_string()) return false;
    // The referrer is JSON inside a JSON string, so it takes a second parse. No member is assigned
    // until both have succeeded.
    nlohmann::json r = nlohmann::json::parse(ref->get<std::string>(), nullptr, false);
    if (r.is_discarded() || !r.is_object()) return false;
    auto text = [&](const char* key) {
        auto it = r.find(key);
        return it != r.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // The name wins and the id stands in when the name is missing, empty or not a text. If neither
    // is usable the result is empty, and it still overwrites the member.
    auto pick = [&](const char* name, const char* id) {
        std::string v = text(name);
        return Clean(v.empty() ? text(id) : v);
    };
    campaign = pick("campaign_group_name", "campaign_group_id");
    adgroup = pick("campaign_name", "campaign_id");
    creative = pick("adgroup_name", "adgroup_id");
    return true;
}

// May be called during a running poll: the count and the network to compare with start afresh.
void AttributionPolling::Start(std::string firstNetwork) {
    first_ = std::move(firstNetwork);
    count_ = 0;
    polling_ = true;
}

AttributionPolling::Outcome AttributionPolling::Poll(const std::string& currentNetwork) {
    // Once ended, or before Start, a poll counts nothing and answers Continue, the same as a
    // running one; polling() tells them apart.
    if (!polling_) return Outcome::Continue;
    ++count_;
    // Compared before the limit, so a change seen when count_ reaches kMaxPolls is returned as
    // Changed.
    if (currentNetwork != first_) {
        polling_ = false;
        return Outcome::Changed;
    }
    if (count_ >= AttributionPolicy::kMaxPolls) {
        polling_ = false;
        return Outcome::LastPoll;
    }
    return Outcome::Continue;
}

}  // namespace kit
