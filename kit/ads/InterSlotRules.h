#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "kit/ads/ZBIVADType.h"

namespace kit {

/// Whether an interstitial opportunity of a slot may show, by the remote slot
/// rules. Every question counts the opportunity, so a readiness query followed
/// by a show request counts two. Main thread only.
///
/// Per slot, in this order:
///   1. first skips: the first n opportunities over the installation's life are refused;
///   2. the first opportunity past them is allowed once per installation and
///      marks the slot (unless the interval since the last full-screen ad has
///      not run out: then it goes on like a marked slot);
///   3. group skips: after an allowed opportunity, the next k of its group
///      (slots sharing a group number share one counter) are refused;
///   4. interval: at least t seconds since the last full-screen ad closed
///      (since start-up when none has); allowed resets the group counter.
class InterSlotRules {
public:
    /// The four rule keys of a slot's entry.
    struct Keys {
        std::string firstSkips, group, groupSkips, interval;
    };

    /// The rules document: a JSON array, one object per slot in slot order.
    class Table {
    public:
        /// `text` when it is a JSON array, else `defaultText` when that is one,
        /// else no entries.
        static Table Parse(std::string_view text, std::string_view defaultText);
        /// The value under `key` in entry `index`, a number or a text holding a
        /// 32-bit integer; 0 when the entry or key is missing or holds anything else.
        std::int32_t GetInterRules(std::int32_t index, std::string_view key) const;

    private:
        nlohmann::json entries_ = nlohmann::json::array();
    };

    /// What the rules keep across starts, per slot member name: the first-skip
    /// counter and the first-check mark (the kit's stored preferences).
    class Store {
    public:
        virtual ~Store() = default;
        virtual std::int32_t FirstSkipCount(std::string_view slot) = 0;
        virtual void SetFirstSkipCount(std::string_view slot, std::int32_t count) = 0;
        virtual bool HasFirstCheckMark(std::string_view slot) = 0;
        virtual void SetFirstCheckMark(std::string_view slot) = 0;
    };

    /// The first-check step's answer.
    enum class FirstCheck { FirstAllowed, AlreadyMarked, IntervalRunning };

    /// `store` is borrowed and must outlive the rules.
    InterSlotRules(Keys keys, Store& store) : keys_(std::move(keys)), store_(store) {}

    /// nullopt when the opportunity is allowed, else why not (a log text).
    /// `now` and `videoStartTime` are seconds since start-up; `videoStartTime`
    /// is when the last full-screen ad closed, 0 when none has.
    std::optional<std::string> CanShowInter(ZBIVADType type, const Table& rules, float now, float videoStartTime);
    /// Step 1; counts the opportunity in the stored counter on every call.
    std::optional<std::string> CheckIfReachFirstNTimes(ZBIVADType type, const Table& rules);
    /// Step 2; marks the slot when it answers FirstAllowed.
    FirstCheck IfFirstCheckPrefs(ZBIVADType type, const Table& rules, float now, float videoStartTime);

    /// Opportunities per group since its last allowed one; memory only.
    std::map<std::int32_t, std::int32_t> ruleCounters;

private:
    Keys keys_;
    Store& store_;
};

}  // namespace kit
