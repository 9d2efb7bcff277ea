#include <string>

#include "LevelFixture.h"

#include "game/play/GoalCelebration.h"
#include "game/play/ReplayPlayer.h"
#include "game/state/GameSet.h"
#include "game/state/Matter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace {

using game::GoalCelebration;

TEST(GoalCelebrationLine, NamesTheLevelAndAfterTheLastSaysAllAreCleared) {
    const struct {
        int index, count;
        const char* line;
    } table[] = {{0, 19, "Level 1 clear!"},
                 {17, 19, "Level 18 clear!"},
                 {18, 19, "All 19 levels cleared!\nBack to level 1"},
                 {4, 5, "All 5 levels cleared!\nBack to level 1"},
                 {2, 0, "Level 3 clear!"}};  // no level list: never claims all are done
    for (const auto& row : table) EXPECT_EQ(GoalCelebration::LineFor(row.index, row.count), row.line) << row.index;
}

class GoalCelebrationRun : public playtest::AllLevels {
protected:
    struct Seen {
        std::string outcome;
        std::string line;  // the banner's text the first frame it showed; "" if it never did
        bool bannerWhilePlaying = false;
    };

    // Plays a recorded replay frame by frame, watching the celebration of the
    // level it plays (the goal reloads the scene, which takes the banner away).
    Seen Play(int level, const char* kind) {
        std::string error;
        char path[96];
        std::snprintf(path, sizeof path, "%s/data/replays/level%02d-%s.json", TL_SOURCE_DIR, level, kind);
        auto replay = game::Replay::Load(path, &error);
        EXPECT_TRUE(replay) << error;
        Seen seen;
        if (!replay) return seen;
        game::ReplayPlayer player(*replay);
        player.Begin();
        for (int i = 0; i < 60 * 60 && player.BeforeFrame(); ++i) {
            platform::World::Get().Step(1.0f / 60.0f);
            const auto found = platform::GameObject::FindObjectsOfType<GoalCelebration>();
            if (seen.line.empty() && found.size() == 1 && found[0]->banner &&
                found[0]->banner->gameObject()->activeInHierarchy()) {
                game::GameManager* gm = game::GameSet::instance().gameManager.get();
                seen.bannerWhilePlaying = gm && gm->player && gm->player->gameObject()->activeSelf();
                seen.line = found[0]->label ? found[0]->label->text : "?";
            }
            player.AfterFrame();
        }
        seen.outcome = player.result().outcome;
        return seen;
    }
};

// The goal drops in its line over the transition; a trap's result screen shows none.
TEST_F(GoalCelebrationRun, TheGoalShowsItsLineAndATrapShowsNone) {
    const int count = static_cast<int>(game::GameSet::instance().matter->AllMapName.size());
    const struct {
        int level;
        const char* kind;
        std::string outcome, line;
    } table[] = {{1, "finish", "goal", "Level 1 clear!"},
                 {count, "finish", "goal", GoalCelebration::LineFor(count - 1, count)},
                 {1, "die", "trap", ""}};
    for (const auto& row : table) {
        const Seen seen = Play(row.level, row.kind);
        EXPECT_EQ(seen.outcome, row.outcome) << "level " << row.level << " " << row.kind;
        EXPECT_EQ(seen.line, row.line) << "level " << row.level << " " << row.kind;
        EXPECT_FALSE(seen.bannerWhilePlaying) << "the line waits for the character to leave play";
    }
}

}  // namespace
