/*
 * Click handlers that play the sound and then use what Connect stored; a missing target is logged
 * and the press ends there. The screens are held by handle and tested at each press, not when
 * connected.
 */
#include "game/screens/MainPageUI.h"

#include "game/screens/ButtonSound.h"
#include "platform/core/Log.h"

namespace game {
namespace {

void Open(UI* ui, const char* what) {
    if (!ui) {
        platform::Log::Warningf("main page: no {} screen to open", what);
        return;
    }
    ui->ShowUI();  // through the slot, so the screen's own override runs
}

}  // namespace

void MainPageUI::ShowUI() { UI::ShowUI(); }

// A second call replaces all three, so an empty argument clears the earlier one.
void MainPageUI::Connect(std::function<void()> startGame, UI* settings, UI* store) {
    startGame_ = std::move(startGame);
    settings_ = settings;
    store_ = store;
}

void MainPageUI::StartGameClick() {
    ButtonSound::Play();
    if (!startGame_) {
        platform::Log::Warning("StartGame not called: no level is running");
        return;
    }
    startGame_();
}

void MainPageUI::OpenSettingClick() {
    ButtonSound::Play();
    Open(settings_.get(), "settings");
}

void MainPageUI::OpenStoreClick() {
    ButtonSound::Play();
    Open(store_.get(), "store");
}

}  // namespace game
