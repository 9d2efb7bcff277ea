#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "kit/analytics/AnalyticsTexts.h"
#include "kit/analytics/KeyEventRules.h"
#include "kit/core/ZBSingleton.h"

namespace kit {

/// Turns ad impressions into key events: an analytics and an attribution
/// event, once per install, when a user has seen enough impressions of given
/// ad types at or above a given eCPM. The rules come from remote
/// configuration; impressions before them wait in the save file (at most
/// KeyEventRules::kMaxPending, the oldest giving way). Main thread.
class ZBKeyEventsManager : public ZBSingleton<ZBKeyEventsManager> {
public:
    std::vector<AdData> adDataList;
    static inline std::string pendingAdsKey = texts::kPendingAdsKey;

    /// One impression: `adType` a ZBKeyEventsAdsType value, `revenue` in currency units.
    void LogEvents(int adType, double revenue);
    void SetAdData();
    void LogEventByAdsData(int adType, double revenue);
    void LogEventByCount(const std::string& key, int ipu, const std::string& eventName, const std::string& token);
    void SaveAdsData(const PendingImpression& impression);
    std::optional<std::vector<PendingImpression>> ReadAdsData();
    void RemoveAdsData();
    int GetAdsCount(const std::string& key);
    void SaveAdsCount(const std::string& key);
};

}  // namespace kit
