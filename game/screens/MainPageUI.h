#pragma once
#include "game/screens/UI.h"

namespace game {

/// The menu screen: starts play and opens the settings and store screens of
/// the running level. Each handler plays the click sound first.
class MainPageUI : public UI {
public:
    using UI::ShowUI;
    /// The open animation of the screen base, nothing more.
    void ShowUI() override;
    /// Hides every screen and opens the in-game one (the level flow's StartGame).
    void StartGameClick();
    /// Opens the settings screen again on every press; the main page stays.
    void OpenSettingClick();
    /// Opens the store screen again on every press; the main page stays.
    void OpenStoreClick();
};

}  // namespace game
