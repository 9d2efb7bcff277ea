#include "kit/analytics/AnalyticsParams.h"

#include <clocale>

#include <gtest/gtest.h>

namespace kit {

TEST(AnalyticsParams, ValueTextIsInvariantWhateverTheCulture) {
    // A culture with a decimal comma must not leak into Firebase's texts.
    const char* old = std::setlocale(LC_ALL, nullptr);
    std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(ValueText(1.5), "1.5");
    EXPECT_EQ(ValueText(4.99f), "4.99");
    EXPECT_EQ(ValueText(0.1), "0.1");
    EXPECT_EQ(ValueText(42), "42");
    EXPECT_EQ(ValueText(-7LL), "-7");
    EXPECT_EQ(ValueText(true), "True");
    EXPECT_EQ(ValueText("x,y"), "x,y");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(AnalyticsParams, MergeKeepsCallerOrderAndKitKeysWin) {
    ParamMap caller = {{"a", 1}, {"is_new_user", "caller"}};
    ParamMap kit = {{"is_new_user", "yes"}, {"kit", "zbkit"}};
    ParamMap merged = MergeParams(caller, kit);
    EXPECT_EQ(merged.dump(), R"({"a":1,"is_new_user":"yes","kit":"zbkit"})");
    EXPECT_EQ(MergeParams(nullptr, kit).size(), 2u);
}

TEST(AnalyticsParams, ParamsLineIsOneLine) {
    EXPECT_EQ(ParamsLine({{"level", 3}, {"result", "Retry"}}), R"({"level":"3","result":"Retry"})");
    EXPECT_EQ(ParamsLine(ParamMap::object()), "{}");
    EXPECT_EQ(ParamsLine(nullptr), "");
}

}  // namespace kit
