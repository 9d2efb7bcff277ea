#pragma once
#include "game/screens/UI.h"
#include "platform/engine/Handle.h"

namespace platform {
class Transform;
}

namespace game {

/// The result screen: hides the on-screen control buttons, shows the victory
/// or the failure group by the running level's IsVictor, and restarts the level.
class GameOverUI : public UI {
public:
    platform::Handle<platform::Transform> FailUI;
    platform::Handle<platform::Transform> VictorUI;

    using UI::ShowUI;
    void ShowUI() override;
    /// The restart button: loads the game scene (build index 1) again.
    void GameFailRest();

    /// Registers the type (after the screen base; safe to call more than once).
    static void Register();
};

}  // namespace game
