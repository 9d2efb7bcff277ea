/*
 * Checks that a remote text becomes an int or a bool only when all of it fits after trimming; the
 * result tells success and the value comes back through a reference.
 */
#include "kit/analytics/RemoteText.h"

#include <gtest/gtest.h>

namespace kit {

TEST(RemoteText, IntegerTexts) {
    struct Row { const char* text; bool ok; int value; };
    const Row rows[] = {{"12", true, 12},          {" -3 ", true, -3},  {"+7", true, 7},   {"1.5", false, 0},
                        {"abc", false, 0},          {"", false, 0},      {"+", false, 0},   {"2147483648", false, 0},
                        {"-2147483648", true, INT32_MIN}, {"12abc", false, 0}, {"+-1", false, 0}};
    for (const Row& r : rows) {
        // Only a successful parse has its value compared. 2147483648 is one past the largest
        // 32-bit int and fails, while INT32_MIN still fits.
        int v = 99;
        EXPECT_EQ(RemoteText::ParseInt(r.text, v), r.ok) << r.text;
        if (r.ok) {
            EXPECT_EQ(v, r.value) << r.text;
        }
    }
}

TEST(RemoteText, BooleanTexts) {
    bool v = false;
    EXPECT_TRUE(RemoteText::ParseBool("TRUE", v) && v);
    EXPECT_TRUE(RemoteText::ParseBool(" false\n", v) && !v);
    for (const char* bad : {"yes", "1", "", "truee"}) EXPECT_FALSE(RemoteText::ParseBool(bad, v)) << bad;
}

}  // namespace kit
