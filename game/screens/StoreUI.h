#pragma once
#include "game/screens/UI.h"

namespace game {

/// The store screen, opened from the main page; its close control is bound
/// to CloseMe in the scene. Adds nothing to the screen base.
class StoreUI : public UI {};

}  // namespace game
