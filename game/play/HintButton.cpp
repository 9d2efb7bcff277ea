/*
 * Shows the hint control if the level's map lists hint objects, judged on the first late update
 * that finds a manager and a map.
 */
#include "game/play/HintButton.h"

#include "game/play/GameManager.h"
#include "game/play/Map.h"
#include "game/state/GameSet.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace game {

void HintButton::LateUpdate() {
    if (decided_) return;
    GameManager* gm = GameSet::instance().gameManager.get();
    if (!gm || !gm->map) return;
    // Set only once a map exists, so frames before that try again.
    decided_ = true;
    if (button) button->SetActive(!gm->map->Tips.empty());
}

void HintButton::Register() {
    platform::ComponentRegistry::Get().Register<HintButton>("HintButton").Field("button", &HintButton::button);
}

}  // namespace game
