/*
 * Checks the weighted choice between a primary and an alternative revenue source. Parse turns a
 * JSON text into a list, and Choose compares the rate of the entry named like the primary with a
 * draw that the caller supplies, so each result can be repeated. An unusable document leads to the
 * primary, while a readable list without such an entry leads to the alternative.
 */
#include "kit/analytics/RevenueSplit.h"

#include <gtest/gtest.h>

namespace kit {

TEST(RevenueSplit, ChoiceOnATableOfDocumentsAndDraws) {
    const std::string p = "primary", a = "alternative";
    struct Row { const char* doc; int draw; const std::string* want; };
    const Row rows[] = {
        {R"([{"name":"primary","rate":30}])", 29, &p},
        {R"([{"name":"primary","rate":30}])", 30, &a},
        {R"([{"name":"primary","rate":30}])", 0, &p},
        {R"([{"name":"primary","rate":100},{"name":"primary","rate":0}])", 0, &a},  // the last one counts
        {R"([{"name":"primary","rate":250}])", 99, &p},
        {R"([{"name":"primary","rate":-5}])", 0, &a},
        {R"([])", 0, &a},
        {R"([{"name":"other","rate":100}])", 0, &a},
        {R"([{"rate":100}])", 0, &a},  // missing name keeps its default
        {"", 0, &p},
        {"not json", 0, &p},
        {R"({"name":"primary","rate":30})", 0, &p},  // not a list
        {R"([{"name":"primary","rate":"30"}])", 0, &p},  // mistyped rate
        {R"([{"name":7,"rate":30}])", 0, &p},
        {R"([{"name":"primary","rate":99999999999}])", 0, &p},
        {R"([{"name":"primary","rate":30.5}])", 0, &p},
        {R"([3])", 0, &p},
    };
    for (const Row& r : rows)
        EXPECT_EQ(RevenueSplit::Choose(RevenueSplit::Parse(r.doc), p, a, r.draw), *r.want) << r.doc << " draw " << r.draw;
}

TEST(RevenueSplit, ThirtyOfAHundredDrawsGiveThePrimary) {
    auto list = RevenueSplit::Parse(R"([{"name":"primary","rate":30}])");
    int primary = 0;
    // The draws 0 to 29 lie below the rate of 30 and the draws 30 to 99 do not, which gives 30
    // hits.
    for (int draw = 0; draw < 100; ++draw) primary += RevenueSplit::Choose(list, "primary", "alt", draw) == "primary";
    EXPECT_EQ(primary, 30);
}

}  // namespace kit
