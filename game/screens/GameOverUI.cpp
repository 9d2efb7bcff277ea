/*
 * Switches between two result groups, then hands over to the screen base for the opening. The call
 * without arguments goes through the overload that takes the result, so both share one body.
 */
#include "game/screens/GameOverUI.h"

#include "game/screens/ScreenComponents.h"
#include "game/screens/ScreenTexts.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace game {

namespace {

void SetActive(const platform::Handle<platform::Transform>& t, bool active) {
    // An unset handle is skipped, so a scene may leave out a group.
    if (t) t->gameObject()->SetActive(active);
}
}  // namespace

void GameOverUI::ShowUI() { ShowUI(false); }

void GameOverUI::ShowUI(bool isWin) {
    SetActive(controls, false);
    if (isWin) {
        SetActive(FailUI, false);
        SetActive(VictorUI, true);
    } else {
        SetActive(FailUI, true);
        SetActive(VictorUI, false);
    }
    // Named with its class on purpose: a plain ShowUI() would run the override above, which calls
    // back here without end.
    UI::ShowUI();
}

void GameOverUI::GameFailRest() { platform::SceneManager::LoadScene(ScreenTexts::kGameSceneIndex); }

void GameOverUI::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterScreenComponents();
    platform::ComponentRegistry::Get()
        .Register<GameOverUI>("GameOverUI")
        .Base<UI>()
        .Field("FailUI", &GameOverUI::FailUI)
        .Field("VictorUI", &GameOverUI::VictorUI)
        .Method("ShowUI", static_cast<void (GameOverUI::*)()>(&GameOverUI::ShowUI))
        .Method("GameFailRest", &GameOverUI::GameFailRest);
}

}  // namespace game
