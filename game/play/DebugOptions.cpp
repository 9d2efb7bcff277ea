/*
 * Puts two switches of the player record on the debug console and carries each change into the
 * running game. Properties wraps the getters and setters in callbacks for the console, and the
 * record stays the only store, so a getter shows whatever play has written since. SetLevel takes
 * effect through a reload of the game scene, SetSwitchUI directly on the current level.
 */
#include "game/play/DebugOptions.h"

#include <string>

#include "game/play/GameManager.h"
#include "game/play/GimmickTexts.h"
#include "game/play/LevelServices.h"
#include "game/play/PlayTexts.h"
#include "game/screens/ScreenTexts.h"
#include "game/state/Matter.h"
#include "game/state/UserData.h"
#include "platform/console/DebugConsole.h"
#include "platform/console/OptionsRegistry.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

DebugOptions& DebugOptions::Current() {
    static DebugOptions current;
    return current;
}

void DebugOptions::RegisterWithConsole() {
    platform::DebugConsole::WhenStarted([] { platform::OptionsRegistry::Register(&Current()); });
}

std::int32_t DebugOptions::Level() const { return LevelServices::Record()->levelIndex; }

bool DebugOptions::SetLevel(std::int32_t value) {
    const Matter* matter = LevelServices::Config();
    // Without a configuration the count is 0, so any value is refused. With 10 levels, 0 to 9
    // pass.
    const std::size_t count = matter ? matter->AllMapName.size() : 0;
    if (value < 0 || static_cast<std::size_t>(value) >= count) {
        platform::Log::Warningf("Debug option Level: {} is not a level index (the list has {} levels); nothing changed",
                                value, count);
        return false;
    }
    // Must be written before the load: the new level's GameManager picks its map by this index.
    LevelServices::Record()->levelIndex = value;
    platform::SceneManager::LoadScene(ScreenTexts::kGameSceneIndex);
    return true;
}

bool DebugOptions::SwitchUI() const { return LevelServices::Record()->switchUI; }

void DebugOptions::SetSwitchUI(bool value) {
    // Stored even when no level runs. GameManager::Update reads it each frame for its images,
    // while the canvas groups are set only by the loop below.
    LevelServices::Record()->switchUI = value;
    GameManager* gm = LevelServices::Manager();
    if (!gm) return;
    for (platform::CanvasGroup* group : gm->AllCa)
        if (group) group->alpha = value ? 1.0f : 0.0f;
}

std::vector<platform::OptionProperty> DebugOptions::Properties() {
    return {
        platform::OptionProperty::Make<std::int32_t>(
            "Level", [this] { return Level(); }, [this](std::int32_t v) { SetLevel(v); },
            std::string(GimmickTexts::kLevelCategory)),
        platform::OptionProperty::Make<bool>("SwitchUI", [this] { return SwitchUI(); },
                                             [this](bool v) { SetSwitchUI(v); }),
    };
}

}  // namespace game
