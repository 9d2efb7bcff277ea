/*
 * Runs InterSlotRules on literal JSON tables, an in-memory store and times passed in as plain
 * numbers, so no engine or frame loop takes part. The fixture cases mostly ask through Allowed;
 * skip counts and first-check marks land in the store, while group counters live in the rules
 * object. A check changes that state, so the order of calls inside a case is part of what is
 * tested. The table cases at the end exercise parsing alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "kit/ads/InterSlotRules.h"

namespace kit {
namespace {

/// The stored preferences of the rules, in memory.
class MemoryStore : public InterSlotRules::Store {
public:
    std::map<std::string, std::int32_t, std::less<>> counts;
    std::set<std::string, std::less<>> marks;
    // An unknown slot reads as 0, and find() keeps a mere read from adding an entry.
    std::int32_t FirstSkipCount(std::string_view slot) override {
        auto it = counts.find(slot);
        return it == counts.end() ? 0 : it->second;
    }
    void SetFirstSkipCount(std::string_view slot, std::int32_t count) override { counts[std::string(slot)] = count; }
    bool HasFirstCheckMark(std::string_view slot) override { return marks.count(slot) != 0; }
    void SetFirstCheckMark(std::string_view slot) override { marks.emplace(slot); }
};

const InterSlotRules::Keys kKeys{"skip", "group", "group_skip", "interval"};

class InterSlotRulesTest : public ::testing::Test {
protected:
    // Must stay declared before rules: members are constructed in declaration order, and rules is
    // built on this store.
    MemoryStore store;
    InterSlotRules rules{kKeys, store};
    // An empty optional from CanShowInter means allowed. This is no pure query: a call counts as
    // one opportunity and may set the mark or move a group counter.
    bool Allowed(ZBIVADType slot, const InterSlotRules::Table& table, float now, float lastClose = 0) {
        return !rules.CanShowInter(slot, table, now, lastClose).has_value();
    }
};

TEST_F(InterSlotRulesTest, FirstSkipsThenFirstCheckThenGroupAndInterval) {
    // At 3 s the first check passes despite the 30 s interval because lastClose is 0; at 10 s the
    // same interval does refuse. That refusal leaves the group counter alone: had it gone back to
    // 0, the check at 31 s would count 1 <= 1 and be refused too.
    const auto table = InterSlotRules::Table::Parse(
        R"([{"skip": 2, "group": 0, "group_skip": 1, "interval": 30}])", "[]");
    struct Opportunity {
        float now;
        bool allowed;
        const char* why;
    };
    // No full-screen ad has closed yet: the interval counts from start-up.
    const Opportunity opportunities[] = {
        {1, false, "first skip 1 of 2"},
        {2, false, "first skip 2 of 2"},
        {3, true, "the slot's first check"},
        {4, false, "group count 1 <= 1"},
        {10, false, "group count 2, but only 10 s of 30"},
        {31, true, "30 s passed: allowed, the group counter returns to 0"},
        {32, false, "group count 1 <= 1 again"},
    };
    for (const Opportunity& o : opportunities) EXPECT_EQ(Allowed(ZBIVADType::IV1, table, o.now), o.allowed) << o.why;
    EXPECT_TRUE(store.marks.count("IV1"));
    EXPECT_EQ(store.counts["IV1"], 7) << "every opportunity is counted, also past the first skips";
}

TEST_F(InterSlotRulesTest, SlotsOfOneGroupShareItsCounter) {
    // Keys left out read as 0, so there are no first skips and no interval here, and the third
    // slot has no group skips either.
    const auto table = InterSlotRules::Table::Parse(
        R"([{"group": 5, "group_skip": 1}, {"group": 5, "group_skip": 1}, {"group": 6}])", "[]");
    // Past their first checks (each allowed once per installation).
    EXPECT_TRUE(Allowed(ZBIVADType::IV1, table, 100));
    EXPECT_TRUE(Allowed(ZBIVADType::IV2, table, 100));
    EXPECT_TRUE(Allowed(ZBIVADType::IV3, table, 100));

    // The first checks above did not touch the group counter; otherwise it would already be past 1
    // and this call would be allowed.
    EXPECT_FALSE(Allowed(ZBIVADType::IV1, table, 100)) << "group 5: 1 of 1 skipped";
    EXPECT_TRUE(Allowed(ZBIVADType::IV2, table, 100)) << "the same group's count reached 2";
    EXPECT_TRUE(Allowed(ZBIVADType::IV3, table, 100)) << "group 6 has no skips";
    // IV1 raised the counter to 1 and IV2 to 2, which is over the limit of 1; allowing IV2 then
    // put it back to 0.
    EXPECT_EQ(rules.ruleCounters[5], 0);
}

TEST_F(InterSlotRulesTest, AFirstCheckInsideTheIntervalGoesOnToTheGroupRules) {
    const auto table = InterSlotRules::Table::Parse(R"([{"interval": "20"}])", "[]");
    // An ad closed at 50 s: the unmarked slot is not allowed outright at 60 s.
    EXPECT_EQ(rules.IfFirstCheckPrefs(ZBIVADType::IV1, table, 60, 50), InterSlotRules::FirstCheck::IntervalRunning);
    // A first check stopped by the interval leaves no mark, so the slot can still use it later.
    EXPECT_FALSE(store.marks.count("IV1"));
    EXPECT_FALSE(Allowed(ZBIVADType::IV1, table, 60, 50)) << "10 s of 20";
    // 70 - 50 equals the interval exactly, and reaching it is enough.
    EXPECT_TRUE(Allowed(ZBIVADType::IV1, table, 70, 50)) << "20 s of 20: marked and allowed";
    EXPECT_EQ(rules.IfFirstCheckPrefs(ZBIVADType::IV1, table, 70, 50), InterSlotRules::FirstCheck::AlreadyMarked);
}

TEST_F(InterSlotRulesTest, TheNullSlotReadsNoRulesAndKeepsItsStoreUnderNULL) {
    const auto table = InterSlotRules::Table::Parse(R"([{"skip": 9, "group_skip": 9, "interval": 99}])", "[]");
    // Reading the table's only entry would refuse this through its 9 skips.
    EXPECT_TRUE(Allowed(ZBIVADType::Null, table, 0));
    EXPECT_TRUE(Allowed(ZBIVADType::Null, table, 0));
    EXPECT_EQ(store.counts["NULL"], 2);
    EXPECT_TRUE(store.marks.count("NULL"));
}

TEST(InterSlotRulesTable, ReadsIntegersOrTextsHoldingThemAndZeroForAnythingElse) {
    const auto table = InterSlotRules::Table::Parse(
        R"([{"a": 3, "b": "7", "c": " 12 ", "d": "3.5", "e": 2.0, "f": true, "g": "x", "h": null,
             "i": 4294967296, "j": "-2147483649", "k": -4, "l": [1]},
            "not an object"])",
        "[]");
    // "i" and "j" lie just outside 32 bits and must give 0, not a wrapped number: cutting
    // -2147483649 to 32 bits would give 2147483647. "e" shows that 2.0 does not count as an
    // integer.
    const std::map<std::string, std::int32_t> expected = {{"a", 3}, {"b", 7}, {"c", 12}, {"d", 0}, {"e", 0},
                                                           {"f", 0}, {"g", 0}, {"h", 0},  {"i", 0}, {"j", 0},
                                                           {"k", -4}, {"l", 0}, {"missing", 0}};
    for (const auto& [key, value] : expected) EXPECT_EQ(table.GetInterRules(0, key), value) << key;
    EXPECT_EQ(table.GetInterRules(1, "a"), 0) << "an entry that is not an object";
    EXPECT_EQ(table.GetInterRules(2, "a"), 0) << "past the last entry";
    EXPECT_EQ(table.GetInterRules(-1, "a"), 0);
}

TEST(InterSlotRulesTable, ADocumentThatIsNotAnArrayFallsBackToTheDefault) {
    const std::string fallback = R"([{"skip": 4}])";
    // Covers text that does not parse as well as valid JSON of another kind, such as an object or
    // a bare number.
    for (const char* text : {"", "plain words", R"({"skip": 1})", "[1, 2", "17"}) {
        EXPECT_EQ(InterSlotRules::Table::Parse(text, fallback).GetInterRules(0, "skip"), 4) << text;
    }
    EXPECT_EQ(InterSlotRules::Table::Parse("[]", fallback).GetInterRules(0, "skip"), 0) << "an empty array is rules";
    EXPECT_EQ(InterSlotRules::Table::Parse("bad", "also bad").GetInterRules(0, "skip"), 0);
}

}  // namespace
}  // namespace kit
