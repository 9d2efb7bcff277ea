#pragma once
#include <functional>

#include "game/screens/UI.h"
#include "platform/engine/Handle.h"

namespace game {

/// The menu screen: starts play and opens the settings and store screens of
/// the running level. Each handler plays the click sound first. The level flow
/// hands it what it needs when the level starts (Connect); until then the
/// handlers only click.
class MainPageUI : public UI {
public:
    using UI::ShowUI;
    /// The open animation of the screen base, nothing more.
    void ShowUI() override;
    /// The level's start of play and its settings and store screens (any may be empty).
    void Connect(std::function<void()> startGame, UI* settings, UI* store);
    /// Hides every screen and opens the in-game one (the level flow's StartGame).
    void StartGameClick();
    /// Opens the settings screen again on every press; the main page stays.
    void OpenSettingClick();
    /// Opens the store screen again on every press; the main page stays.
    void OpenStoreClick();

private:
    std::function<void()> startGame_;
    platform::Handle<UI> settings_;
    platform::Handle<UI> store_;
};

}  // namespace game
