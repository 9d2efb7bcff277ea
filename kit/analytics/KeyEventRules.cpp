/*
 * Reads key-event rules from JSON text, tests an impression against a rule, and converts the
 * pending-impression list from and to JSON. Both readers are all or nothing: one bad entry rejects
 * the whole input, so callers get a complete list or nullopt. No state is kept; AppendPending
 * returns the new list for the caller to store.
 */
#include "kit/analytics/KeyEventRules.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "kit/analytics/AnalyticsTexts.h"

namespace kit {

std::string AdsTypeName(int adType) {
    switch (adType) {
        case 1: return "INTERSITITIAL";
        case 2: return "REWARD";
        case 3: return "BANNER";
        case 4: return "NATIVE";
        case 5: return "SPLASH";
        case 6: return "H5";
        default: return std::to_string(adType);
    }
}

namespace {
// The JSON parser keeps non-negative integers as unsigned and negative ones as signed, so each
// kind is range-checked in its own type before it is narrowed. A number written as 5.0 is a float
// and is refused.
bool ReadInt(const nlohmann::json& v, int& out) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    } else {
        auto i = v.get<std::int64_t>();
        if (i > std::numeric_limits<int>::max() || i < std::numeric_limits<int>::min()) return false;
    }
    out = v.get<int>();
    return true;
}
}  // namespace

std::optional<std::vector<AdData>> KeyEventRules::Parse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) return std::nullopt;
    std::vector<AdData> rules;
    for (const auto& e : doc) {
        if (!e.is_object()) return std::nullopt;
        AdData r;
        for (const auto& [key, v] : e.items()) {
            // A null member counts as missing, so the field keeps its default.
            if (v.is_null()) continue;
            if (key == "Name" || key == "adjust_token") {
                if (!v.is_string()) return std::nullopt;
                (key == "Name" ? r.Name : r.adjust_token) = v.get<std::string>();
            } else if (key == "IPU") {
                if (!ReadInt(v, r.IPU)) return std::nullopt;
            } else if (key == "ECPM") {
                if (!v.is_number()) return std::nullopt;
                double d = v.get<double>();
                // Checked before the cast, because converting a double beyond the float range is
                // undefined.
                if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
                r.ECPM = static_cast<float>(d);
            } else if (key == "AdType") {
                if (!v.is_array()) return std::nullopt;
                for (const auto& t : v) {
                    int type = 0;
                    if (!ReadInt(t, type)) return std::nullopt;
                    r.AdType.push_back(type);
                }
            }
        }
        rules.push_back(std::move(r));
    }
    return rules;
}

bool KeyEventRules::Counts(const AdData& rule, int adType, double revenue) {
    bool typed = false;
    for (int t : rule.AdType) typed = typed || t == adType;
    if (!typed) return false;
    // With ECPM 5, a revenue of 0.004 gives 4 and does not count, while 0.006 gives 6 and does.
    return rule.ECPM == 0 || revenue * 1000.0 >= static_cast<double>(rule.ECPM);
}

std::string KeyEventRules::EventKey(const AdData& rule) { return texts::kKeyEventPrefix + rule.Name; }

std::optional<std::vector<PendingImpression>> KeyEventRules::ReadPending(const nlohmann::json& stored) {
    if (!stored.is_array()) return std::nullopt;
    std::vector<PendingImpression> list;
    for (const auto& m : stored) {
        if (!m.is_object()) return std::nullopt;
        PendingImpression imp;
        for (const auto& [key, v] : m.items()) {
            int type = 0;
            auto res = std::from_chars(key.data(), key.data() + key.size(), type);
            // The whole key must be a number: for "2x" the read stops before the end, and the list
            // is refused.
            if (res.ec != std::errc() || res.ptr != key.data() + key.size() || !v.is_number()) return std::nullopt;
            imp[type] = v.get<double>();
        }
        list.push_back(std::move(imp));
    }
    return list;
}

nlohmann::json KeyEventRules::AppendPending(const std::optional<std::vector<PendingImpression>>& list,
                                            const PendingImpression& impression) {
    // A missing or unreadable list starts again from empty, so the result then holds the new
    // impression alone.
    std::vector<PendingImpression> all = list.value_or(std::vector<PendingImpression>{});
    all.push_back(impression);
    // 500 stored plus one new makes 501, so skip is 1 and the oldest is left out.
    std::size_t skip = all.size() > kMaxPending ? all.size() - kMaxPending : 0;
    nlohmann::json out = nlohmann::json::array();
    for (std::size_t i = skip; i < all.size(); ++i) {
        nlohmann::json m = nlohmann::json::object();
        // JSON has no infinity or NaN. The library would write them as null, which ReadPending
        // refuses, and one such value would cost the whole list; zero keeps it readable.
        for (const auto& [type, revenue] : all[i]) m[std::to_string(type)] = std::isfinite(revenue) ? revenue : 0.0;
        out.push_back(std::move(m));
    }
    return out;
}

}  // namespace kit
