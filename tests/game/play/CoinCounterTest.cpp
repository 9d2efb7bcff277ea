/*
 * Checks the coin label's count-up and the burst of flying coin copies, both of which run over
 * frames on behalf of a host component. The coin total lives in the GameSet singleton, which is
 * dropped around each test so no total carries over. Tests start a count or a burst, advance a
 * fixed number of frames, and compare the label, the children of the top layer and the number of
 * callbacks. Several destroy the host midway to show that its unfinished work ends with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/play/CoinCounter.h"
#include "game/state/GameSet.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

using namespace platform;
using game::CoinCounter;

namespace {

/// A host component (standing in for the level's game manager), a coin label,
/// a top layer and a coin template.
class CoinCounterTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::GameSet::DestroyInstance();
        host = GameObject::Create("Host")->AddComponent<enginetest::Recorder>();
        label = GameObject::Create("CashLab")->AddComponent<Text>();
        label->text = "scene text";
        top = GameObject::Create("TopUINode")->transform();
        coin = GameObject::Create("Coin")->transform();
    }
    // The game state goes last, so it still exists while the engine is being torn down.
    void TearDown() override {
        EngineTest::TearDown();
        game::GameSet::DestroyInstance();
    }

public:
    // Returns a reference into the current instance, so tests can assign through it. It is looked
    // up on each call and never points into a dropped instance.
    static std::int32_t& Coins() { return game::GameSet::instance().userData.coinCount; }
    void Fly(int value, std::function<void()> call) {
        CoinCounter::FlyObj(host, top, coin, value, {10, 20, 5}, {300, 400, 0}, std::move(call));
    }

    Component* host = nullptr;
    Text* label = nullptr;
    Transform* top = nullptr;
    Transform* coin = nullptr;
    // The count writes its running value here frame by frame, so the variable has to outlive the
    // count; as a fixture member it does.
    std::int32_t shown = 0;
};

TEST_F(CoinCounterTest, CountsTheLabelToTheCoinsReadAtTheStart) {
    shown = 5;
    Coins() = 25;
    CoinCounter::CanUpDateCoin(host, shown, label);
    // Half a second at 60 frames per second, which is partway through the count.
    Frames(30);
    EXPECT_GT(shown, 5);
    EXPECT_LT(shown, 25);
    EXPECT_EQ(label->text, std::to_string(shown));
    Coins() = 40;  // changes during the count: the label still ends at 25
    Frames(40);
    EXPECT_EQ(label->text, "25");
    EXPECT_EQ(shown, 40);  // taken from the record at completion
}

TEST_F(CoinCounterTest, CountAtTheSameValueWritesTheLabelAndEndsWithItsHost) {
    shown = 7;
    Coins() = 7;
    // With nothing to count the label must still change, from "scene text" to "7".
    CoinCounter::CanUpDateCoin(host, shown, label);
    Frames(2);
    EXPECT_EQ(label->text, "7");

    shown = 0;
    Coins() = 100;
    CoinCounter::CanUpDateCoin(host, shown, label);
    Frames(10);
    // Stops the count 10 frames in. One more frame lets the destruction take effect before the
    // value is sampled as frozen.
    World::Get().Destroy(host->gameObject());
    Frames(1);
    std::int32_t frozen = shown;
    Frames(60);
    EXPECT_EQ(shown, frozen);
    EXPECT_LT(shown, 100);
}

struct BurstCase {
    int value;
    int copies;
    bool withCall;
};

class CoinBurst : public CoinCounterTest, public ::testing::WithParamInterface<BurstCase> {};

// At most 30 copies, one per frame from the call on; the callback runs once,
// when the last copy arrives, and every copy is gone on arrival.
TEST_P(CoinBurst, MakesUpToThirtyCopiesAndCallsBackOnceAtTheLastArrival) {
    const BurstCase& c = GetParam();
    int calls = 0;
    // The null case shows that a burst works without a callback. The lambda refers to the local
    // calls, which outlives the frames run below.
    Fly(c.value, c.withCall ? std::function<void()>([&] { ++calls; }) : nullptr);
    EXPECT_EQ(top->childCount(), c.copies > 0 ? 1 : 0);  // copy 0 is made during the call
    // All copies have been made after 30 frames, and none has arrived yet, since a single trip
    // takes about 1.5 s or 90 frames.
    Frames(40);
    EXPECT_EQ(top->childCount(), c.copies);
    for (Transform* t : top->children()) {
        // The lowest x is the start at 10 less the widest scatter of 200, so -190. The highest is
        // the target at 300, as the scatter reaches only 10 + 199 = 209.
        EXPECT_GE(t->position().x, 10 - 200 - 1e-3f);
        EXPECT_LE(t->position().x, 300 + 1e-3f);
    }
    // Frame 160 in all. The last of 30 copies is made 29 frames in and lands near frame 119.
    Frames(120);
    EXPECT_EQ(top->childCount(), 0);
    EXPECT_EQ(calls, c.withCall && c.copies > 0 ? 1 : 0);
}

// 30 and 31 sit on both sides of the cap. Zero and negative values make no copy, so there is no
// last arrival and no callback.
INSTANTIATE_TEST_SUITE_P(CoinCounter, CoinBurst,
                         ::testing::Values(BurstCase{0, 0, true}, BurstCase{-3, 0, true}, BurstCase{1, 1, true},
                                           BurstCase{30, 30, true}, BurstCase{31, 30, true},
                                           BurstCase{100, 30, true}, BurstCase{5, 5, false}));

TEST_F(CoinCounterTest, OneCopyArrivesAfterItsScatterAndFlight) {
    int calls = 0;
    Fly(1, [&] { ++calls; });
    Frames(84);  // 1.4 s: still in flight
    EXPECT_EQ(calls, 0);
    Frames(12);  // 1.6 s
    EXPECT_EQ(calls, 1);
}

TEST_F(CoinCounterTest, ScatterOffsetsStayWithinTheirRange) {
    int lowest = 0, highest = 0;
    // The range has 400 values, so with even draws 20000 tries give each about 50 hits, and
    // missing either end is practically impossible.
    for (int i = 0; i < 20000; ++i) {
        int d = CoinCounter::RandomOffset();
        lowest = std::min(lowest, d);
        highest = std::max(highest, d);
    }
    EXPECT_EQ(lowest, -200);
    EXPECT_EQ(highest, 199);
    // 10 - 200 = -190 and 20 + 199 = 219; the start's z of 5 is dropped to 0.
    EXPECT_EQ(CoinCounter::ScatterPoint({10, 20, 5}, -200, 199), Vector3(-190, 219, 0));
}

TEST_F(CoinCounterTest, ABurstEndsWithItsHostAndItsCopies) {
    int calls = 0;
    Fly(30, [&] { ++calls; });
    Frames(4);
    World::Get().Destroy(host->gameObject());  // as a scene reload would
    Frames(200);
    EXPECT_EQ(top->childCount(), 0);
    EXPECT_EQ(calls, 0);  // the last copy was never made

    // A burst without a host or without a template does nothing at all: no copies and no callback.
    CoinCounter::FlyObj(nullptr, top, coin, 3, {}, {}, [&] { ++calls; });
    CoinCounter::FlyObj(GameObject::Create("Other")->AddComponent<enginetest::Recorder>(), top, nullptr, 3, {}, {},
                        [&] { ++calls; });
    Frames(120);
    EXPECT_EQ(top->childCount(), 0);
    EXPECT_EQ(calls, 0);
}

}  // namespace
