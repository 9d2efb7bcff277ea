/*
 * Decides whether a slot's opportunity may show, from numbers in a JSON rules table and from
 * counters it updates as it goes. CanShowInter runs the steps in a fixed order and returns at the
 * first refusal or the once-only allowance, so the group counter moves only for opportunities that
 * got past the earlier steps. The first-skip count and the mark go through the store, while the
 * group counters live in the object and start again from zero with a new one.
 */
#include "kit/ads/InterSlotRules.h"

#include <charconv>
#include <limits>

#include <spdlog/fmt/fmt.h>

namespace kit {

namespace {

// Only the upper end is clamped, because the callers pass a 32-bit value plus one, which cannot
// fall below the range.
std::int32_t Saturated(std::int64_t v) {
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v > hi ? hi : v);
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus, so " +15 " reads as 15 only because the
    // blanks and the plus are removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses a number with anything after it, so "12s" and "1.5" give nothing
    // instead of 12 and 1.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

}  // namespace

InterSlotRules::Table InterSlotRules::Table::Parse(std::string_view text, std::string_view defaultText) {
    Table t;
    for (std::string_view candidate : {text, defaultText}) {
        nlohmann::json doc = nlohmann::json::parse(candidate, nullptr, /*allow_exceptions=*/false);
        // The first array wins even when it is empty, so a text of "[]" means no rules, not the
        // default ones.
        if (!doc.is_discarded() && doc.is_array()) {
            t.entries_ = std::move(doc);
            break;
        }
    }
    return t;
}

std::int32_t InterSlotRules::Table::GetInterRules(std::int32_t index, std::string_view key) const {
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return 0;
    const nlohmann::json& entry = entries_[static_cast<std::size_t>(index)];
    if (!entry.is_object()) return 0;
    auto it = entry.find(key);
    if (it == entry.end()) return 0;
    std::string text;
    if (it->is_string()) text = it->get<std::string>();
    else if (it->is_number_integer()) text = it->dump();
    else return 0;
    return ParseInt32(text).value_or(0);
}

std::optional<std::string> InterSlotRules::CheckIfReachFirstNTimes(ZBIVADType type, const Table& rules) {
    const std::string_view slot = MemberName(type);
    const std::int32_t n = store_.FirstSkipCount(slot);
    const std::int32_t skips = rules.GetInterRules(static_cast<std::int32_t>(type), keys_.firstSkips);
    // The count is the one before this opportunity: with 2 skips, counts 0 and 1 are refused and 2
    // passes.
    const bool reached = n >= skips;
    store_.SetFirstSkipCount(slot, Saturated(std::int64_t{n} + 1));
    if (reached) return std::nullopt;
    return fmt::format("first skips: opportunity {} of {} skipped for {}", std::int64_t{n} + 1, skips, slot);
}

InterSlotRules::FirstCheck InterSlotRules::IfFirstCheckPrefs(ZBIVADType type, const Table& rules, float now,
                                                             float videoStartTime) {
    const std::string_view slot = MemberName(type);
    if (store_.HasFirstCheckMark(slot)) return FirstCheck::AlreadyMarked;
    const std::int32_t interval = rules.GetInterRules(static_cast<std::int32_t>(type), keys_.interval);
    // While the interval runs the slot stays unmarked, so a later opportunity can still get the
    // once-only allowance. With an interval of 30, a close at 100 and now at 120, 20 s have passed
    // and the answer is IntervalRunning.
    if (videoStartTime != 0 && now - videoStartTime < static_cast<float>(interval)) return FirstCheck::IntervalRunning;
    store_.SetFirstCheckMark(slot);
    return FirstCheck::FirstAllowed;
}

std::optional<std::string> InterSlotRules::CanShowInter(ZBIVADType type, const Table& rules, float now,
                                                        float videoStartTime) {
    if (auto reason = CheckIfReachFirstNTimes(type, rules)) return reason;
    if (IfFirstCheckPrefs(type, rules, now, videoStartTime) == FirstCheck::FirstAllowed) return std::nullopt;

    const std::string_view slot = MemberName(type);
    const auto index = static_cast<std::int32_t>(type);
    const std::int32_t group = rules.GetInterRules(index, keys_.group);
    const std::int32_t skips = rules.GetInterRules(index, keys_.groupSkips);
    // A group seen for the first time starts at 0, and slots whose rules give no group number
    // share group 0.
    std::int32_t& counter = ruleCounters[group];
    counter = Saturated(std::int64_t{counter} + 1);
    if (counter <= skips) return fmt::format("group skips: {} of {} skipped for {}", counter, skips, slot);

    const std::int32_t interval = rules.GetInterRules(index, keys_.interval);
    const float elapsed = now - videoStartTime;
    // An interval refusal leaves the counter above the skips, so the next opportunity of the group
    // goes straight to this test again. The negated comparison also refuses a NaN time.
    if (!(elapsed >= static_cast<float>(interval)))
        return fmt::format("interval: {:.1f} s of {} s passed for {}: refused", elapsed, interval, slot);
    counter = 0;
    return std::nullopt;
}

}  // namespace kit
