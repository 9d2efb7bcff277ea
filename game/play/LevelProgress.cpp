/*
 * Keeps level indices inside the level list and moves the record on before the game scene is
 * loaded again.
 */
#include "game/play/LevelProgress.h"

#include "game/play/LevelServices.h"
#include "game/play/PlayTexts.h"
#include "game/screens/ScreenTexts.h"
#include "game/state/Matter.h"
#include "game/state/UserData.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneManager.h"

namespace game {

int LevelProgress::Next(int index, int count) {
    if (count <= 0) return 0;
    return index + 1 >= count || index + 1 < 0 ? 0 : index + 1;
}

int LevelProgress::Wrap(int index, int count) {
    if (count <= 0) return 0;
    // The remainder takes the sign of index: -1 % 5 is -1, and adding 5 gives 4.
    int r = index % count;
    return r < 0 ? r + count : r;
}

void LevelProgress::AdvanceAndReload() {
    if (UserData* record = LevelServices::Record()) {
        const Matter* m = LevelServices::Config();
        const int count = m ? static_cast<int>(m->AllMapName.size()) : 0;
        // With no configuration the count is 0, so Next puts the record back to level 0.
        record->levelIndex = Next(record->levelIndex, count);
    }
    platform::SceneManager::LoadScene(ScreenTexts::kGameSceneIndex);
}

}  // namespace game
