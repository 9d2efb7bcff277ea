#include "kit/analytics/AnalyticsParams.h"

#include <charconv>
#include <cmath>

namespace kit {

std::string ValueText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (std::isnan(d)) return "NaN";
        if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
        char buf[64];
        // A float widened to double prints as the float it was ("4.99", not 4.989999771118164).
        float f = static_cast<float>(d);
        auto res = static_cast<double>(f) == d ? std::to_chars(buf, buf + sizeof buf, f)
                                               : std::to_chars(buf, buf + sizeof buf, d);
        return std::string(buf, res.ptr);
    }
    if (value.is_null()) return {};
    return value.dump();
}

ParamMap MergeParams(const ParamMap& callerEntries, const ParamMap& kitEntries) {
    ParamMap merged = ParamMap::object();
    if (callerEntries.is_object())
        for (const auto& [k, v] : callerEntries.items()) merged[k] = v;
    if (kitEntries.is_object())
        for (const auto& [k, v] : kitEntries.items()) merged[k] = v;
    return merged;
}

std::string ParamsLine(const ParamMap& params) {
    if (!params.is_object()) return {};
    std::string line = "{";
    bool first = true;
    for (const auto& [k, v] : params.items()) {
        if (!first) line += ',';
        first = false;
        line += '"' + k + "\":\"" + ValueText(v) + '"';
    }
    return line + '}';
}

}  // namespace kit
