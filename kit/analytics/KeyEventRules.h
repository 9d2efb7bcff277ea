#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kit {

/// The ad types the key-event rules count, as the units report them.
enum class ZBKeyEventsAdsType { INTERSITITIAL = 1, REWARD = 2, BANNER = 3, NATIVE = 4, SPLASH = 5, H5 = 6 };

/// Its name ("REWARD"), or the number as text for another value.
std::string AdsTypeName(int adType);

/// One key-event rule; the JSON member names are the field names.
struct AdData {
    std::string Name;
    int IPU = 0;
    float ECPM = 0;
    std::vector<int> AdType;
    std::string adjust_token;
};

/// One impression waiting for the rules: ad type -> revenue.
using PendingImpression = std::map<int, double>;

/// The rules document and the pending-impression list, as pure reads and writes.
class KeyEventRules {
public:
    /// Cap of the pending list: beyond it the oldest impressions give way, so
    /// a long stretch without rules keeps the save file bounded. Far above
    /// any IPU a rule asks for.
    static constexpr std::size_t kMaxPending = 500;

    /// The rules in `text`; nullopt when it is empty, not JSON, not an array
    /// of objects, or a field has the wrong type (a missing field keeps its
    /// default). Numbers outside their field's range are wrong types.
    static std::optional<std::vector<AdData>> Parse(const std::string& text);

    /// Whether `rule` counts an impression of `adType` and `revenue`: its
    /// types hold adType, and ECPM is 0 or revenue * 1000 >= ECPM.
    static bool Counts(const AdData& rule, int adType, double revenue);

    /// Event key of a rule: the key-event prefix and its name.
    static std::string EventKey(const AdData& rule);

    /// The stored pending list: nullopt when it is not a list of
    /// {type: revenue} maps (entries with a non-numeric type or revenue make
    /// the list unreadable).
    static std::optional<std::vector<PendingImpression>> ReadPending(const nlohmann::json& stored);
    /// `list` with `impression` appended, the oldest dropped beyond kMaxPending.
    static nlohmann::json AppendPending(const std::optional<std::vector<PendingImpression>>& list,
                                        const PendingImpression& impression);
};

}  // namespace kit
