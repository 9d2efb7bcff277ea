#include "kit/analytics/HeldFirebaseEvents.h"

#include <gtest/gtest.h>

namespace kit {

namespace {
// Steps a 60 fps clock from `from` to `to` and notes when each event came out.
std::vector<std::pair<double, std::string>> RunFrames(HeldFirebaseEvents& held, double from, double to) {
    std::vector<std::pair<double, std::string>> out;
    for (int frame = 0;; ++frame) {
        double now = from + frame / 60.0;
        if (now > to) break;
        for (auto& e : held.TakeDue(now)) out.push_back({now, e.name});
    }
    return out;
}
}  // namespace

TEST(HeldFirebaseEvents, OnePerNameInHoldingOrder) {
    HeldFirebaseEvents held;
    EXPECT_TRUE(held.Hold("a", {{"k", 1}}));
    EXPECT_FALSE(held.Hold("a", {{"k", 2}}));
    EXPECT_TRUE(held.Hold("b", ParamMap::object()));
    ASSERT_EQ(held.size(), 2u);
    EXPECT_EQ(held.held()[0].params["k"], 1);
}

TEST(HeldFirebaseEvents, DrainsTwoSecondsAfterStartThenEveryFiveAndStops) {
    HeldFirebaseEvents held;
    held.Hold("a", {});
    held.Hold("b", {});
    held.Hold("c", {});
    EXPECT_TRUE(held.TakeDue(100).empty());  // nothing before Start
    held.Start(10.0);
    held.Start(11.0);  // a second start keeps the schedule
    auto sent = RunFrames(held, 10.0, 40.0);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].second, "a");
    EXPECT_EQ(sent[1].second, "b");
    EXPECT_EQ(sent[2].second, "c");
    // The first frame at or after each tick: 12, 17, 22 s.
    EXPECT_NEAR(sent[0].first, 12.0, 1 / 60.0 + 1e-9);
    EXPECT_NEAR(sent[1].first, 17.0, 1 / 60.0 + 1e-9);
    EXPECT_NEAR(sent[2].first, 22.0, 1 / 60.0 + 1e-9);
    EXPECT_FALSE(held.draining());  // the tick at 27 s found nothing
}

TEST(HeldFirebaseEvents, ALateFrameSendsOnePerElapsedTick) {
    HeldFirebaseEvents held;
    for (const char* n : {"a", "b", "c"}) held.Hold(n, {});
    held.Start(0);
    EXPECT_EQ(held.TakeDue(7.5).size(), 2u);  // ticks at 2 and 7
    EXPECT_EQ(held.TakeDue(12).size(), 1u);
    EXPECT_TRUE(held.draining());
    EXPECT_TRUE(held.TakeDue(17).empty());
    EXPECT_FALSE(held.draining());
}

TEST(HeldFirebaseEvents, TakeAllEmptiesAtOnceInHoldingOrderAndEndsTheDrain) {
    HeldFirebaseEvents held;
    for (const char* n : {"a", "b", "c"}) held.Hold(n, {});
    held.Start(0);
    EXPECT_EQ(held.TakeDue(2).size(), 1u);
    auto rest = held.TakeAll();
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0].name, "b");
    EXPECT_EQ(rest[1].name, "c");
    EXPECT_EQ(held.size(), 0u);
    EXPECT_FALSE(held.draining());
    EXPECT_TRUE(held.TakeAll().empty());
    EXPECT_TRUE(held.Hold("a", {}));  // a name sent is a name free to hold again
}

TEST(HeldFirebaseEvents, EmptyAtStartStopsAtTheFirstTick) {
    HeldFirebaseEvents held;
    held.Start(0);
    EXPECT_TRUE(held.draining());
    EXPECT_TRUE(held.TakeDue(2).empty());
    EXPECT_FALSE(held.draining());
}

}  // namespace kit
