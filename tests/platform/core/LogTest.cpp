/*
 * A LogCapture placed before the call sees Warningf's filled-in text, and a copied Object keeps
 * its name but not its instance ID.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

TEST(Log, CaptureSeesFormattedLines) {
    platform::LogCapture cap;
    platform::Log::Warningf("level {} of {}", 3, 19);
    EXPECT_TRUE(cap.Contains("level 3 of 19"));
}

TEST(Object, CopiesGetNewIds) {
    platform::Object a("a");
    platform::Object b = a;
    EXPECT_EQ(b.name(), "a");
    EXPECT_NE(a.GetInstanceID(), b.GetInstanceID());
}
