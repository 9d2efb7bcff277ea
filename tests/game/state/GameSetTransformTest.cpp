/*
 * Checks that DealData changes one byte in every 500 with a key of six bytes taken in turn, and
 * that a second pass restores the data.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "game/state/GameSet.h"

using game::GameSet;

namespace {

std::vector<std::uint8_t> Ramp(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    std::iota(v.begin(), v.end(), std::uint8_t{7});
    return v;
}

}  // namespace

// Which bytes change, and with which key byte, for lengths around the block edges.
TEST(GameSetDealData, TouchesFirstByteOfEachBlockWithRotatingKey) {
    // 501 is the first length that changes a second byte, and 3001 the first at which the key
    // starts over.
    for (std::size_t n : {0u, 1u, 499u, 500u, 501u, 3000u, 3001u}) {
        SCOPED_TRACE(n);
        auto original = Ramp(n);
        auto data = original;
        GameSet::DealData(data);
        ASSERT_EQ(data.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            std::uint8_t expected = original[i];
            if (i % 500 == 0) expected ^= GameSet::kBundleKey[(i / 500) % 6];
            ASSERT_EQ(data[i], expected) << "byte " << i;
        }
        GameSet::DealData(data);
        EXPECT_EQ(data, original) << "the transform is its own inverse";
    }
}

TEST(GameSetDealData, ByteThreeThousandUsesFirstKeyByteAgain) {
    // Zero bytes take on the key byte itself: 3000 / 500 = 6 and 6 % 6 = 0, while 2500 / 500 = 5.
    std::vector<std::uint8_t> data(3001, 0);
    GameSet::DealData(data);
    EXPECT_EQ(data[3000], GameSet::kBundleKey[0]);
    EXPECT_EQ(data[2500], GameSet::kBundleKey[5]);
}
