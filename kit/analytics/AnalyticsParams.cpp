/*
 * Turns parameter values, maps and outside names into the form the analytics clients take.
 * MergeParams builds one ordered map from the caller's and the kit's entries, ParamsLine prints a
 * map through ValueText, and CleanEventName works on names alone. The functions share no state, so
 * the order of calls is free.
 */
#include "kit/analytics/AnalyticsParams.h"

#include <charconv>
#include <cmath>

#include "kit/analytics/AnalyticsTexts.h"
#include "platform/services/FirebaseAnalytics.h"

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
        // 4.99f arrives as 4.989999771118164, survives the trip through float unchanged and prints
        // "4.99"; the double 0.1 does not, so it prints from the double.
        auto res = static_cast<double>(f) == d ? std::to_chars(buf, buf + sizeof buf, f)
                                               : std::to_chars(buf, buf + sizeof buf, d);
        return std::string(buf, res.ptr);
    }
    if (value.is_null()) return {};
    return value.dump();
}

ParamMap MergeParams(const ParamMap& callerEntries, const ParamMap& kitEntries, std::vector<std::string>* replaced) {
    ParamMap merged = ParamMap::object();
    if (callerEntries.is_object())
        for (const auto& [k, v] : callerEntries.items()) merged[k] = v;
    if (!kitEntries.is_object()) return merged;
    // Keys are appended to *replaced, which is not cleared first. Caller {a:1,b:2} with kit
    // {b:3,c:4} reports b and gives {a:1,b:3,c:4}: b keeps the caller's place.
    if (replaced && callerEntries.is_object())
        for (const auto& [k, v] : callerEntries.items())
            if (kitEntries.contains(k)) replaced->push_back(k);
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

std::string CleanEventName(std::string_view name) {
    using Client = platform::IFirebaseAnalytics;
    std::string out;
    for (char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (Client::IsLetter(c) || (c >= '0' && c <= '9') || c == '_') out += c;
        else if ((b & 0xC0) != 0x80) out += texts::kNameReplacement;  // one per character, not per UTF-8 byte
    }
    // Runs before the cut so that the lead counts towards the length: "9 lives" becomes "9_lives",
    // then "e_9_lives". An empty name becomes the lead alone.
    if (out.empty() || !Client::IsLetter(out[0])) out = texts::kEventNameLead + out;
    if (out.size() > Client::kMaxEventNameLength) out.resize(Client::kMaxEventNameLength);
    return out;
}

}  // namespace kit
