/*
 * Celebrates a reached goal with a text, a growing banner and a ring of sparks. Nothing calls it
 * on victory: LateUpdate watches the level each frame and infers the goal from an inactive
 * character while the result screen is closed. Celebrate then runs once, and each of its parts is
 * skipped when its scene reference is unset.
 */
#include "game/play/GoalCelebration.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "game/play/GameManager.h"
#include "game/play/LevelServices.h"
#include "game/play/Player.h"
#include "game/play/PlayTexts.h"
#include "game/screens/UI.h"
#include "game/state/GameSet.h"
#include "game/state/Matter.h"
#include "game/state/UserData.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace game {

std::string GoalCelebration::LineFor(int levelIndex, int levelCount) {
    // With 10 levels, index 9 gets the all-clear line with 10, and index 3 the ordinary line with
    // 4. An unknown count of 0 always gives the ordinary line.
    if (levelCount > 0 && levelIndex >= levelCount - 1)
        return fmt::format(fmt::runtime(PlayTexts::kAllLevelsClearFormat), levelCount);
    return fmt::format(fmt::runtime(PlayTexts::kLevelClearFormat), levelIndex + 1);
}

void GoalCelebration::LateUpdate() {
    GameManager* gm = GameSet::instance().gameManager.get();
    // Waits until the level has both its character and its map copy, so a level that failed to
    // start is never celebrated.
    if (celebrated_ || !gm || !gm->player || !gm->map) return;
    // The goal and a trap both take the character out of play; a trap also opens the result screen at once.
    if (gm->player->gameObject()->activeSelf()) return;
    if (gm->gameOverUI && gm->gameOverUI->gameObject()->activeSelf()) return;
    Celebrate(*gm);
}

void GoalCelebration::Celebrate(GameManager& gm) {
    // The character stays inactive in the following frames, so without this latch the banner and
    // sparks would start again every frame.
    celebrated_ = true;
    const UserData* record = LevelServices::Record();
    const Matter* matter = LevelServices::Config();
    const int count = matter ? static_cast<int>(matter->AllMapName.size()) : 0;
    if (label && record) label->text = LineFor(record->levelIndex, count);
    if (banner) {
        banner->gameObject()->SetActive(true);
        // The tween grows from the current scale, so the banner is set to 0 first; otherwise one
        // already at full size would not visibly grow.
        banner->set_localScale(platform::Vector3(0, 0, 0));
        platform::Tweens::Scale(banner, 1.0f, kBannerSeconds);
    }
    if (!spark) return;
    // In front of the map, where the character touched the goal.
    const platform::Vector3 from = gm.player->transform()->position() + platform::Vector3(0, 0.4f, -0.5f);
    for (int i = 0; i < sparks; ++i) {
        // Spreads the sparks evenly over a full circle: with 8 sparks, i = 2 gives a quarter turn,
        // straight up. A count of 0 or less never enters the loop, so the division is not reached.
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sparks);
        platform::GameObject* go = platform::GameObject::Create("Spark");
        go->transform()->set_position(from);
        auto* sr = go->AddComponent<platform::SpriteRenderer>();
        sr->sprite = spark;
        sr->size = {kSparkSize, kSparkSize};
        const platform::Vector3 to = from + platform::Vector3(std::cos(a), std::sin(a), 0) * kSparkReach;
        // Move and shrink last equally long, so a spark reaches size 0 just as it arrives.
        platform::Tweens::Move(go->transform(), to, kSparkSeconds);
        platform::Tweens::Scale(go->transform(), 0.0f, kSparkSeconds);
    }
}

void GoalCelebration::Register() {
    platform::ComponentRegistry::Get()
        .Register<GoalCelebration>("GoalCelebration")
        .Field("banner", &GoalCelebration::banner)
        .Field("label", &GoalCelebration::label)
        .Field("spark", &GoalCelebration::spark)
        .Field("sparks", &GoalCelebration::sparks);
}

}  // namespace game
