#include "game/screens/GameOverUI.h"

#include "game/play/GameManager.h"
#include "game/screens/ScreenComponents.h"
#include "game/state/GameSet.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace game {

namespace {
constexpr int kGameSceneIndex = 1;

void SetActive(const platform::Handle<platform::Transform>& t, bool active) {
    if (t) t->gameObject()->SetActive(active);
}
}  // namespace

void GameOverUI::ShowUI() {
    // Only fields of the level flow are read here, so screens need not link level play.
    GameManager* gm = GameSet::instance().gameManager.get();
    if (gm && gm->AllKeyTrans) gm->AllKeyTrans->gameObject()->SetActive(false);
    const bool won = gm && gm->IsVictor;
    if (won) {
        SetActive(FailUI, false);
        SetActive(VictorUI, true);
    } else {
        SetActive(FailUI, true);
        SetActive(VictorUI, false);
    }
    UI::ShowUI();
}

void GameOverUI::GameFailRest() { platform::SceneManager::LoadScene(kGameSceneIndex); }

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
