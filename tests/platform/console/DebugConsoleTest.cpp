/*
 * Proves that a start action registered early waits for the first Start, that a second Start does
 * not run it again, and that a late one runs immediately.
 */
#include <gtest/gtest.h>

#include "platform/console/DebugConsole.h"

using platform::DebugConsole;

TEST(DebugConsole, StartsOnceAndRunsStartActionsThen) {
    DebugConsole::Reset();
    int ran = 0;
    DebugConsole::WhenStarted([&] { ++ran; });
    EXPECT_FALSE(DebugConsole::isRunning());
    EXPECT_EQ(ran, 0);
    DebugConsole::Start();
    DebugConsole::Start();
    EXPECT_TRUE(DebugConsole::isRunning());
    EXPECT_EQ(ran, 1);
    DebugConsole::WhenStarted([&] { ++ran; });  // already running: at once
    EXPECT_EQ(ran, 2);
    DebugConsole::Reset();
    EXPECT_FALSE(DebugConsole::isRunning());
}
