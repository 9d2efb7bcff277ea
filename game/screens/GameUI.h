#pragma once
#include "game/screens/UI.h"

namespace game {

/// The in-game screen, shown while a level is played. Its content is scene data.
class GameUI : public UI {
public:
    using UI::ShowUI;
    /// The open animation of the screen base, nothing more.
    void ShowUI() override;
};

}  // namespace game
