/*
 * Checks the parsing of price texts and the running purchase count and total, where Succeed tells
 * by its result whether the order was added.
 */
#include "kit/analytics/PurchaseCounters.h"

#include <gtest/gtest.h>

namespace kit {

TEST(PurchaseCounters, PriceTexts) {
    EXPECT_FLOAT_EQ(PurchaseCounters::ParsePrice("4.99"), 4.99f);
    EXPECT_FLOAT_EQ(PurchaseCounters::ParsePrice(" 10 "), 10.0f);
    for (const char* bad : {"abc", "", "4,99", "1e99", "nan", "4.99$", "+-1"})
        EXPECT_EQ(PurchaseCounters::ParsePrice(bad), 0.0f) << bad;
}

TEST(PurchaseCounters, NewOrdersCountAlreadyKnownOnesDoNot) {
    PurchaseCounters c;
    EXPECT_TRUE(c.FirstPurchase());
    EXPECT_TRUE(c.Succeed(4.99f, false));
    EXPECT_EQ(c.count, 1);
    EXPECT_FLOAT_EQ(c.total, 4.99f);
    EXPECT_FALSE(c.FirstPurchase());
    // The true flag marks a known order: the count stays 1 and the total 4.99, so the later 1.0
    // gives 5.99.
    EXPECT_FALSE(c.Succeed(4.99f, true));
    EXPECT_EQ(c.count, 1);
    EXPECT_TRUE(c.Succeed(1.0f, false));
    EXPECT_EQ(c.count, 2);
    EXPECT_FLOAT_EQ(c.total, 5.99f);
}

}  // namespace kit
