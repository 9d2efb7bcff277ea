/*
 * Checks how key event rules are read from JSON, how one impression is matched against a rule, and
 * how impressions are kept in a capped list. The calls take their state as arguments, so the tests
 * need no fixture. A stored list makes a round trip: AppendPending builds the JSON and ReadPending
 * turns it back into impressions.
 */
#include "kit/analytics/KeyEventRules.h"

#include <gtest/gtest.h>

namespace kit {

TEST(KeyEventRules, ParseReadsFieldsAndRefusesMistypedDocuments) {
    auto rules = KeyEventRules::Parse(
        R"([{"Name":"N","IPU":3,"ECPM":0,"AdType":[1,2],"adjust_token":"tok"},{"Name":"M"}])");
    ASSERT_TRUE(rules);
    ASSERT_EQ(rules->size(), 2u);
    EXPECT_EQ((*rules)[0].IPU, 3);
    EXPECT_EQ((*rules)[0].AdType, (std::vector<int>{1, 2}));
    EXPECT_EQ((*rules)[0].adjust_token, "tok");
    EXPECT_TRUE((*rules)[1].AdType.empty());
    EXPECT_EQ(KeyEventRules::EventKey((*rules)[1]), "key_event_M");
    // One bad element refuses the whole document, so no half-read list comes back. Numbers must
    // fit their field too: 4294967296 is 2^32, too large for a 32-bit int, and 1e300 is refused
    // although a double could hold it.
    for (const char* bad : {"", "nope", "{}", "[1]", R"([{"IPU":"3"}])", R"([{"AdType":1}])",
                            R"([{"AdType":["1"]}])", R"([{"ECPM":"5"}])", R"([{"IPU":1e12}])",
                            R"([{"IPU":4294967296}])", R"([{"ECPM":1e300}])", R"([{"Name":5}])"})
        EXPECT_FALSE(KeyEventRules::Parse(bad)) << bad;
}

TEST(KeyEventRules, CountsOnATableOfImpressions) {
    AdData any{"N", 3, 0, {1, 2}, "tok"};
    AdData five{"E", 1, 5, {1}, ""};
    struct Row { const AdData* rule; int type; double revenue; bool counts; };
    // A row counts when its type is in AdType and revenue times 1000 reaches ECPM. The limit is
    // inclusive: 0.005 gives 5 and counts.
    const Row rows[] = {
        {&any, 1, 0.0, true},  {&any, 2, 0.5, true},   {&any, 3, 9.0, false},  // banners never count here
        {&five, 1, 0.004, false}, {&five, 1, 0.006, true}, {&five, 1, 0.005, true},  // eCPM 4, 6, 5
        {&five, 2, 1.0, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(KeyEventRules::Counts(*r.rule, r.type, r.revenue), r.counts) << r.rule->Name << " " << r.type << " "
                                                                               << r.revenue;
}

TEST(KeyEventRules, PendingListReadsAppendsAndIsCapped) {
    EXPECT_FALSE(KeyEventRules::ReadPending(nullptr));
    EXPECT_FALSE(KeyEventRules::ReadPending("text"));
    EXPECT_FALSE(KeyEventRules::ReadPending(nlohmann::json::parse(R"([{"x":1}])")));
    EXPECT_FALSE(KeyEventRules::ReadPending(nlohmann::json::parse(R"([{"1":"a"}])")));

    nlohmann::json stored = KeyEventRules::AppendPending(std::nullopt, {{1, 0.25}});
    stored = KeyEventRules::AppendPending(KeyEventRules::ReadPending(stored), {{3, 0.5}});
    auto list = KeyEventRules::ReadPending(stored);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].at(1), 0.25);
    EXPECT_EQ((*list)[1].at(3), 0.5);

    std::optional<std::vector<PendingImpression>> many = std::vector<PendingImpression>{};
    for (std::size_t i = 0; i < KeyEventRules::kMaxPending; ++i) many->push_back({{1, double(i)}});
    // The list is full with the values 0 to kMaxPending - 1, so one more entry pushes out 0 and
    // leaves 1.0 in front.
    auto capped = KeyEventRules::ReadPending(KeyEventRules::AppendPending(many, {{2, 9.0}}));
    ASSERT_EQ(capped->size(), KeyEventRules::kMaxPending);
    EXPECT_EQ(capped->front().at(1), 1.0);  // the oldest gave way
    EXPECT_EQ(capped->back().at(2), 9.0);
}

}  // namespace kit
