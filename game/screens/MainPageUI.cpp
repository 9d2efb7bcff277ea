#include "game/screens/MainPageUI.h"

#include "game/play/GameManager.h"
#include "game/screens/ButtonSound.h"
#include "game/screens/LevelFlowLink.h"
#include "platform/core/Log.h"

namespace game {
namespace {

void Open(UI* GameManager::*screen, const char* what) {
    GameManager* gm = LevelFlowLink::Current();
    UI* ui = gm ? gm->*screen : nullptr;
    if (!ui) {
        platform::Log::Warningf("main page: no {} screen to open", what);
        return;
    }
    ui->ShowUI();  // through the slot, so the screen's own override runs
}

}  // namespace

void MainPageUI::ShowUI() { UI::ShowUI(); }

void MainPageUI::StartGameClick() {
    ButtonSound::Play();
    LevelFlowLink::Call("StartGame");
}

void MainPageUI::OpenSettingClick() {
    ButtonSound::Play();
    Open(&GameManager::settingUI, "settings");
}

void MainPageUI::OpenStoreClick() {
    ButtonSound::Play();
    Open(&GameManager::storeUI, "store");
}

}  // namespace game
