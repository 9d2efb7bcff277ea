/*
 * Plays coin pickups in the real game levels and follows the coins from the trigger to the record,
 * the flying copies, the label and the save file. One test runs recorded replays to the goal; the
 * others start a single level, leave one pickup active and call its trigger handler directly. The
 * record gains its coins at the moment of the trigger, while the label lags behind until the last
 * copy has landed. The coin total and the level's manager are both reached through the GameSet
 * singleton.
 */
#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LevelFixture.h"

#include "game/play/CoinPickup.h"
#include "game/play/Map.h"
#include "game/play/ReplayPlayer.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/storage/SaveFile.h"
#include "platform/ui/Text.h"

namespace {

// Copies are told from the other children of the top layer by this name alone, so it has to match
// the template's name plus the clone suffix.
constexpr const char* kCopyName = "FlyCash(Clone)";

/// The real game scene and levels.
class CoinPickupTest : public playtest::AllLevels {
protected:
    static std::vector<game::CoinPickup*> Pickups(game::GameManager* gm) {
        return gm->map->gameObject()->GetComponentsInChildren<game::CoinPickup>(true);
    }
    static int Copies(game::GameManager* gm) {
        int n = 0;
        for (platform::Transform* t : gm->TopUINode->children())
            if (t->gameObject()->name() == kCopyName) ++n;
        return n;
    }
    static std::int32_t& Coins() { return game::GameSet::instance().userData.coinCount; }

    /// A level started with the coins already on the record, one pickup worth `value`.
    game::CoinPickup* LevelWithOnePickup(std::int32_t startCoins, std::int32_t value) {
        // The record is set before the level starts because the level's own first count brings
        // this value to the label.
        Coins() = startCoins;
        gm = StartLevel(1);  // Level02
        // EXPECT rather than ASSERT, since a fatal gtest assertion needs a function returning
        // void. Failures come back as null, and callers assert on that.
        EXPECT_TRUE(gm && gm->map && gm->CashLab);
        if (!gm || !gm->map) return nullptr;
        auto pickups = Pickups(gm);
        EXPECT_FALSE(pickups.empty());
        if (pickups.empty()) return nullptr;
        // With the other pickups switched off, a change of the total can only come from the first
        // one.
        for (std::size_t i = 1; i < pickups.size(); ++i) pickups[i]->gameObject()->SetActive(false);
        pickups[0]->value = value;
        return pickups[0];
    }
    // Dereferences without checking, so call it only after LevelWithOnePickup has returned a
    // pickup.
    platform::Collider& CharacterCollider() { return *gm->player->GetComponent<platform::CapsuleCollider>(); }

    game::GameManager* gm = nullptr;
};

// The replay to run and the coins it should gain. Each run starts from 10, so level 6 with 6 coins
// must end at 16.
struct ReplayCase {
    int level;
    int coins;
};

// The pickups sit on each finishing path: the replay takes them all on the way to the goal.
TEST_F(CoinPickupTest, FinishingReplayTakesEveryCoinOnItsPathAndTheRecordIsSaved) {
    for (ReplayCase c : {ReplayCase{2, 2}, ReplayCase{6, 6}, ReplayCase{12, 2}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Coins() = 10;
        char path[256];
        // The number is padded to two digits, so level 2 loads level02-finish.json.
        std::snprintf(path, sizeof path, "%s/data/replays/level%02d-finish.json", TL_SOURCE_DIR, c.level);
        auto replay = game::Replay::Load(path);
        ASSERT_TRUE(replay);
        game::ReplayPlayer player(*replay);
        player.Begin();
        int mostCopies = 0;
        // Each frame runs BeforeFrame, the world step, then AfterFrame. The loop ends when the
        // player has no more to do, or after 3600 frames, which is a minute of play.
        for (int i = 0; i < 60 * 60 && player.BeforeFrame(); ++i) {
            platform::World::Get().Step(1.0f / 60.0f);
            player.AfterFrame();
            // Looked up again on each frame, because there may be no running level or no top layer
            // at that moment.
            game::GameManager* level = game::GameSet::instance().gameManager.get();
            if (level && level->TopUINode) mostCopies = std::max(mostCopies, Copies(level));
        }
        EXPECT_EQ(player.result().outcome, "goal");
        EXPECT_EQ(Coins(), 10 + c.coins);
        EXPECT_GT(mostCopies, 0) << "coins flew";
        Frames(1);  // saved at the end of a frame
        auto stored = platform::SaveFile::Load(game::GameSet::kSaveKey);
        ASSERT_TRUE(stored);
        EXPECT_EQ((*stored)["coinCount"], 10 + c.coins);
    }
}

TEST_F(CoinPickupTest, CopiesFlyToTheLabelWhichCountsUpWhenTheLastArrives) {
    game::CoinPickup* pickup = LevelWithOnePickup(7, 40);
    ASSERT_TRUE(pickup);
    Frames(70);  // the level start's count has shown the record
    EXPECT_EQ(gm->CashLab->text, "7");

    pickup->OnTriggerEnter(CharacterCollider());
    EXPECT_EQ(Coins(), 47);
    // Instance ids count the distinct copies over the whole burst, even if they are never all on
    // screen together.
    std::set<std::int64_t> made;
    int mostAtOnce = 0;
    std::vector<std::string> labels;
    // Four seconds cover the last arrival near frame 119 and the label's count after it.
    for (int i = 0; i < 60 * 4; ++i) {
        Frames(1);
        for (platform::Transform* t : gm->TopUINode->children())
            if (t->gameObject()->name() == kCopyName) made.insert(t->gameObject()->GetInstanceID());
        mostAtOnce = std::max(mostAtOnce, Copies(gm));
        labels.push_back(gm->CashLab->text);
    }
    EXPECT_EQ(made.size(), 30u) << "at most 30 copies for 40 coins";
    EXPECT_LE(mostAtOnce, 30);
    EXPECT_EQ(Copies(gm), 0) << "each copy goes on arrival";
    // The label waits for the last copy (made 29 frames in, 1.5 s of flight), then counts up to the record.
    EXPECT_EQ(labels[60], "7");
    EXPECT_EQ(labels.back(), "47");
    bool between = false;
    // A value other than the first and the last can only be seen if the label passed through
    // intermediate steps.
    for (const std::string& l : labels) between = between || (l != "7" && l != "47");
    EXPECT_TRUE(between) << "counted, not jumped";
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
}

TEST_F(CoinPickupTest, OnlyTheCharacterTakesAPickupAndOnlyOnce) {
    game::CoinPickup* pickup = LevelWithOnePickup(0, 3);
    ASSERT_TRUE(pickup);
    platform::GameObject* crate = platform::GameObject::Create("Crate");
    auto* crateCollider = crate->AddComponent<platform::SphereCollider>();
    // A collider that is not the character's must leave the coins, the pickup and the top layer as
    // they were.
    pickup->OnTriggerEnter(*crateCollider);
    Frames(1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(pickup->gameObject()->activeSelf());
    EXPECT_EQ(Copies(gm), 0);

    // Two entries with no frame between them. If the second were accepted, the record would show 6
    // coins and the top layer 6 copies.
    pickup->OnTriggerEnter(CharacterCollider());
    pickup->OnTriggerEnter(CharacterCollider());
    Frames(1);
    EXPECT_EQ(Coins(), 3);
    EXPECT_TRUE(pickup->taken());
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
    Frames(5);
    EXPECT_EQ(Copies(gm), 3) << "one burst";
}

// Whatever piece of the screen is missing, the coins still count and one line says why.
TEST_F(CoinPickupTest, MissingPiecesLogOnceAndStillAddTheCoins) {
    const struct {
        const char* what;
        void (*breakIt)(game::GameManager*);
    } cases[] = {
        {"no coin template", [](game::GameManager*) {
             // The settings are copied, changed and swapped in, so the original object stays
             // intact and can be put back for the next case.
             auto matter = std::make_shared<game::Matter>(*game::GameSet::instance().matter);
             matter->FlyCashName = "NoSuchCoin";
             game::GameSet::instance().matter = matter;
         }},
        {"no coin label", [](game::GameManager* level) { level->CashLab = nullptr; }},
    };
    // The loop restores this before each case, not after the last one. A case that swaps the
    // settings would therefore leave its change behind if it were listed last.
    const auto matter = game::GameSet::instance().matter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game::GameSet::instance().matter = matter;
        game::CoinPickup* pickup = LevelWithOnePickup(5, 2);
        ASSERT_TRUE(pickup);
        c.breakIt(gm);
        std::vector<std::string> complaints;
        const int listener = platform::Log::AddListener([&](platform::Log::Level level, std::string_view line) {
            // The package reports its own failed load; the pickup adds one line of its own.
            if (level >= platform::Log::Level::Warning && line.find("CoinPickup") != std::string_view::npos)
                complaints.emplace_back(line);
        });
        pickup->OnTriggerEnter(CharacterCollider());
        Frames(120);
        // The listener refers to complaints, a local of this loop pass, so it has to be removed
        // before the pass ends.
        platform::Log::RemoveListener(listener);
        // 5 at the start plus the pickup's 2, whichever piece is missing.
        EXPECT_EQ(Coins(), 7);
        EXPECT_FALSE(pickup->gameObject()->activeSelf());
        EXPECT_EQ(Copies(gm), 0);
        ASSERT_EQ(complaints.size(), 1u);
        EXPECT_NE(complaints[0].find(c.what), std::string::npos) << complaints[0];
    }
}

}  // namespace
