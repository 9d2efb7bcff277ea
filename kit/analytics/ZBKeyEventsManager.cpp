/*
 * Counts ad impressions against rules from remote configuration and sends events once a rule's
 * count is reached. While no rules are held, impressions go to the save file instead. The first
 * impression that finds rules is counted itself, then the stored ones are replayed through the
 * same path and the store is removed. Counters persist under the key that KeyEventRules::EventKey
 * gives for a rule.
 */
#include "kit/analytics/ZBKeyEventsManager.h"

#include "kit/analytics/AnalyticsTexts.h"
#include "kit/analytics/ZBAdjustManager.h"
#include "kit/analytics/ZBAnalyticsManager.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBEasySaveManager.h"
#include "kit/core/ZBTools.h"
#include "platform/storage/SaveFile.h"

namespace kit {

void ZBKeyEventsManager::LogEvents(int adType, double revenue) {
    SetAdData();
    if (adDataList.empty()) {
        SaveAdsData({{adType, revenue}});
        return;
    }
    LogEventByAdsData(adType, revenue);
    if (auto pending = ReadAdsData())
        for (const auto& impression : *pending)
            for (const auto& [type, value] : impression) LogEventByAdsData(type, value);
    RemoveAdsData();
}

void ZBKeyEventsManager::SetAdData() {
    // A filled list is kept as it is, so a later configuration change has no effect while it stays
    // filled. An empty or unreadable text leaves it empty, and the next impression tries again.
    if (!adDataList.empty()) return;
    const std::string text = ZBAnalyticsManager::Instance()->GetRemoteConfigStr(texts::kKeyEventRulesKey, "");
    if (text.empty()) return;
    if (auto rules = KeyEventRules::Parse(text)) adDataList = std::move(*rules);
    else ZBDebugger::LogError("Key-event rules cannot be read: " + text);
}

void ZBKeyEventsManager::LogEventByAdsData(int adType, double revenue) {
    // One impression can count for several rules. Revenue is per impression while the log shows it
    // per thousand: 0.02 is logged as an eCPM of 20.
    for (const AdData& rule : adDataList) {
        const std::string key = KeyEventRules::EventKey(rule);
        ZBDebugger::LogDebug("Key event " + AdsTypeName(adType) + " types " + nlohmann::json(rule.AdType).dump(2) +
                             " ECPM " + std::to_string(rule.ECPM) + " eCPM " + std::to_string(revenue * 1000) + " " +
                             rule.Name);
        if (KeyEventRules::Counts(rule, adType, revenue)) LogEventByCount(key, rule.IPU, key, rule.adjust_token);
    }
}

void ZBKeyEventsManager::LogEventByCount(const std::string& key, int ipu, const std::string& eventName,
                                         const std::string& token) {
    // Saved before it is read, so the present impression is included: with ipu 3, counts 1 and 2
    // return below and the third goes on.
    SaveAdsCount(key);
    const int count = GetAdsCount(key);
    ZBDebugger::LogDebug("Key event count " + std::to_string(count) + " of " + std::to_string(ipu) + " " + key);
    if (count < ipu) return;
    // Impressions after the threshold also pass the count test, so this check is what keeps the
    // event from being sent again for the same key.
    if (!ZBTools::IfFirstCheckPrefs(key)) return;
    ZBAnalyticsManager::Instance()->TrackEvent(key, TrackEventPlatform::All);
    ZBAdjustManager::Instance()->TrackEvent(token);
    ZBDebugger::LogDebug("Key event fired " + key + " " + std::to_string(ipu) + " " + eventName + " " + token);
}

void ZBKeyEventsManager::SaveAdsData(const PendingImpression& impression) {
    platform::SaveFile::Save(pendingAdsKey, KeyEventRules::AppendPending(ReadAdsData(), impression));
}

std::optional<std::vector<PendingImpression>> ZBKeyEventsManager::ReadAdsData() {
    if (!platform::SaveFile::KeyExists(pendingAdsKey)) return std::nullopt;
    auto stored = platform::SaveFile::Load(pendingAdsKey);
    if (!stored) return std::nullopt;
    return KeyEventRules::ReadPending(*stored);
}

void ZBKeyEventsManager::RemoveAdsData() {
    if (platform::SaveFile::KeyExists(pendingAdsKey)) platform::SaveFile::DeleteKey(pendingAdsKey);
}

int ZBKeyEventsManager::GetAdsCount(const std::string& key) {
    return ZBEasySaveManager::Instance()->LoadSimpleDataInt(key, 0);
}

void ZBKeyEventsManager::SaveAdsCount(const std::string& key) {
    auto* save = ZBEasySaveManager::Instance();
    save->SaveSimpleDataInt(key, save->LoadSimpleDataInt(key, 0) + 1);
}

}  // namespace kit
