#pragma once
#include "game/screens/UI.h"
#include "platform/engine/Handle.h"

namespace platform {
class Transform;
}

namespace game {

/// The result screen: hides the on-screen control buttons, shows the victory
/// or the failure group by the level's result, and restarts the level.
class GameOverUI : public UI {
public:
    platform::Handle<platform::Transform> FailUI;
    platform::Handle<platform::Transform> VictorUI;
    /// The group of the on-screen control buttons; the level flow sets it when
    /// the level starts.
    platform::Handle<platform::Transform> controls;

    using UI::ShowUI;
    /// The failure view: ShowUI(false).
    void ShowUI() override;
    /// Hides the controls, shows the victory group (isWin) or the failure
    /// group, then the open animation.
    void ShowUI(bool isWin) override;
    /// The restart button: loads the game scene again.
    void GameFailRest();

    /// Registers the type (after the screen base; safe to call more than once).
    static void Register();
};

}  // namespace game
