/*
 * Passes the opening of this screen straight to its base.
 */
#include "game/screens/GameUI.h"

namespace game {

void GameUI::ShowUI() { UI::ShowUI(); }

}  // namespace game
