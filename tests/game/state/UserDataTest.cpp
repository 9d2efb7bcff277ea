/*
 * Pins down the player record: its defaults, its coin arithmetic and its JSON form. Reading JSON
 * fills absent fields with defaults, but refuses the whole value, with a reason, when a field that
 * is present has the wrong kind or range.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/state/UserData.h"

using game::UserData;

TEST(UserData, NewRecordHasTheDefaults) {
    UserData u;
    EXPECT_EQ(u.coinCount, 0);
    EXPECT_EQ(u.levelIndex, 0);
    EXPECT_EQ(u.reservedNumber, 0);
    EXPECT_FALSE(u.reservedFlag);
    EXPECT_TRUE(u.reservedFlagOn);
    EXPECT_TRUE(u.switchUI);
    EXPECT_TRUE(u.setData.soundOn);
    EXPECT_TRUE(u.setData.vibrationOn);
}

TEST(UserData, CoinOperationsFollowTheBalanceTest) {
    struct Case {
        const char* what;
        std::int32_t balance;
        std::int32_t value;
        bool buyable;
        std::int32_t afterPay;
        std::int32_t afterAdd;
    };
    // A price is affordable when it is at most the balance. Pay_Coin applies this test itself, so
    // paying 6 from 5 leaves 5, while -3 passes and gives 5 - (-3) = 8. Add_Coin has no test: 0 +
    // (-7) gives -7, and INT_MAX + 1 wraps to INT_MIN.
    const Case cases[] = {
        {"more than the balance", 5, 6, false, 5, 11},
        {"exactly the balance", 5, 5, true, 0, 10},
        {"zero", 5, 0, true, 5, 5},
        {"zero from zero", 0, 0, true, 0, 0},
        {"negative raises on pay, lowers on add", 5, -3, true, 8, 2},
        {"add below zero", 0, -7, true, 7, -7},
        {"32-bit wrap on add", INT_MAX, 1, true, INT_MAX - 1, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserData u;
        u.coinCount = c.balance;
        EXPECT_EQ(u.Buyable_Coin(c.value), c.buyable);
        EXPECT_EQ(u.coinCount, c.balance);  // a test only
        u.Pay_Coin(c.value);
        EXPECT_EQ(u.coinCount, c.afterPay);
        // Adding starts from the original balance again, so the two expected results do not depend
        // on each other.
        u.coinCount = c.balance;
        u.Add_Coin(c.value);
        EXPECT_EQ(u.coinCount, c.afterAdd);
    }
}

TEST(UserData, StoredFormRoundTripsAndMissingFieldsKeepDefaults) {
    UserData u;
    // The values set here differ from the defaults, so one lost on the way would come back as its
    // default and fail the comparison.
    u.coinCount = -12;
    u.levelIndex = 18;
    u.reservedNumber = 4;
    u.reservedFlag = true;
    u.reservedFlagOn = false;
    u.switchUI = false;
    u.setData.soundOn = false;
    auto back = UserData::FromJson(u.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, u);

    // The nested record is filled field by field: giving only vibrationOn leaves soundOn at its
    // default.
    auto partial = UserData::FromJson({{"levelIndex", 3}, {"setData", {{"vibrationOn", false}}}});
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->levelIndex, 3);
    EXPECT_TRUE(partial->setData.soundOn);
    EXPECT_FALSE(partial->setData.vibrationOn);
    EXPECT_TRUE(partial->switchUI);
}

TEST(UserData, AValueThatIsNotARecordIsRefusedWithTheReason) {
    // Values are not converted to fit: 1.5 is not rounded and 1 is not taken for true. Cut to 32
    // bits, 4294967296 would turn into 0, and -2147483649 is one below the smallest value. A
    // nested field is reported with its path.
    const std::pair<nlohmann::json, const char*> cases[] = {
        {"a text", "not an object"},
        {nlohmann::json::array({1, 2}), "not an object"},
        {{{"coinCount", "12"}}, "coinCount"},
        {{{"coinCount", 1.5}}, "coinCount"},
        {{{"levelIndex", 4294967296LL}}, "levelIndex is out of range"},
        {{{"levelIndex", -2147483649LL}}, "levelIndex is out of range"},
        {{{"switchUI", 1}}, "switchUI"},
        {{{"setData", true}}, "setData"},
        {{{"setData", {{"soundOn", "yes"}}}}, "setData.soundOn"},
    };
    for (const auto& [json, reason] : cases) {
        SCOPED_TRACE(json.dump());
        std::string error;
        EXPECT_FALSE(UserData::FromJson(json, &error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}
