/*
 * Checks how event parameters and names become what the analytics clients accept: values turned
 * into text, caller and kit maps merged, and outside names rewritten until the Firebase
 * interface's own EventNameProblem has nothing to report. The tests share no state except the
 * process locale, which the first one changes and puts back.
 */
#include "kit/analytics/AnalyticsParams.h"

#include <clocale>

#include <gtest/gtest.h>

#include "platform/services/FirebaseAnalytics.h"

namespace kit {

TEST(AnalyticsParams, ValueTextIsInvariantWhateverTheCulture) {
    // A culture with a decimal comma must not leak into Firebase's texts.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied at once: the text belongs to the C library, and the next setlocale call may overwrite
    // it.
    std::string saved = old ? old : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(ValueText(1.5), "1.5");
    // As a double, 4.99f is about 4.98999977, so printing full double digits would fail here.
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
    // The kit's value takes over the caller's slot, so is_new_user stays second; the key only the
    // kit has is appended.
    EXPECT_EQ(merged.dump(), R"({"a":1,"is_new_user":"yes","kit":"zbkit"})");
    EXPECT_EQ(MergeParams(nullptr, kit).size(), 2u);
}

TEST(AnalyticsParams, MergeNamesTheCallersKeysTheKitReplaced) {
    ParamMap caller = {{"level", "mine"}, {"a", 1}, {"is_new_user", "caller"}};
    ParamMap kit = {{"is_new_user", "yes"}, {"level", 3}};
    std::vector<std::string> replaced;
    MergeParams(caller, kit, &replaced);
    // Reported in the caller's order, level first, although the kit lists is_new_user first.
    EXPECT_EQ(replaced, (std::vector<std::string>{"level", "is_new_user"}));
    replaced.clear();
    MergeParams({{"a", 1}}, kit, &replaced);
    MergeParams(nullptr, kit, &replaced);
    MergeParams(caller, nullptr, &replaced);
    EXPECT_TRUE(replaced.empty());
}

// Names built from outside texts: whatever comes in, the client takes what goes out.
TEST(AnalyticsParams, CleanEventNameKeepsTheClientsNameRule) {
    const std::string forty(40, 'a');
    struct Row {
        std::string in, out;
    };
    // The added "e_" counts towards the limit of 40: "9" and forty letters become 43 characters,
    // cut to "e_9" and 37 letters.
    const Row rows[] = {
        {"extra_key_5", "extra_key_5"},                       // already clean: unchanged
        {"bonus-level.2_hello world!", "bonus_level_2_hello_world_"},
        {"caf\xc3\xa9_\xe2\x82\xac", "caf___"},          // one underscore per character, not per byte
        {"1st_try", "e_1st_try"},                             // must start with a letter
        {"_x", "e__x"},
        {"", "e_"},
        {forty + "tail", forty},                              // at most 40
        {"9" + forty, "e_9" + std::string(37, 'a')},
        {std::string("a\0b", 3), "a_b"},
    };
    for (const Row& r : rows) {
        const std::string out = CleanEventName(r.in);
        EXPECT_EQ(out, r.out) << r.in;
        EXPECT_EQ(platform::IFirebaseAnalytics::EventNameProblem(out), "") << r.in;
    }
    // Every single byte, alone and after a clean start.
    for (int b = 0; b < 256; ++b) {
        // Bytes from 128 up are not valid UTF-8 alone, so this also covers broken sequences, at
        // the start and inside a name.
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(platform::IFirebaseAnalytics::EventNameProblem(CleanEventName(one)), "") << b;
        EXPECT_EQ(platform::IFirebaseAnalytics::EventNameProblem(CleanEventName("k_" + one)), "") << b;
    }
}

TEST(AnalyticsParams, ParamsLineIsOneLine) {
    EXPECT_EQ(ParamsLine({{"level", 3}, {"result", "Retry"}}), R"({"level":"3","result":"Retry"})");
    EXPECT_EQ(ParamsLine(ParamMap::object()), "{}");
    // Null parameters give no text at all, unlike an empty object, which still prints its braces.
    EXPECT_EQ(ParamsLine(nullptr), "");
}

}  // namespace kit
