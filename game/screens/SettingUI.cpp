/*
 * Shows and flips the sound and vibration switches directly in GameSet's player record. Each click
 * handler changes the record first and then redraws all the markers from it through SetUIState, so
 * the markers follow the record rather than the click.
 */
#include "game/screens/SettingUI.h"

#include "game/screens/ButtonSound.h"
#include "platform/core/Log.h"
#include "game/state/GameSet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace game {
namespace {

void SetActive(const platform::Handle<platform::Transform>& node, bool active) {
    if (platform::Transform* t = node.get()) t->gameObject()->SetActive(active);
}

}  // namespace

void SettingUI::ShowUI() {
    UI::ShowUI();
    SetUIState();
}

// With sound on and vibration off, audioOnNode and shakeOffNode end up active and the other two
// inactive. An unset node is skipped.
void SettingUI::SetUIState() {
    SetActive(audioOnNode, false);
    SetActive(audioOffNode, false);
    SetActive(shakeOnNode, false);
    SetActive(shakeOffNode, false);
    const SetData& settings = GameSet::instance().userData.setData;
    SetActive(settings.soundOn ? audioOnNode : audioOffNode, true);
    SetActive(settings.vibrationOn ? shakeOnNode : shakeOffNode, true);
}

void SettingUI::ChangeAudioClick() {
    ButtonSound::Play();
    SetData& settings = GameSet::instance().userData.setData;
    settings.soundOn = !settings.soundOn;
    SetUIState();
    // Called after the flip, so a listener that reads the record sees the new value.
    if (onSoundSwitched) onSoundSwitched();
    else platform::Log::Warning("SetBGMState not called: no level is running");
}

void SettingUI::ChangeShakeClick() {
    ButtonSound::Play();
    SetData& settings = GameSet::instance().userData.setData;
    settings.vibrationOn = !settings.vibrationOn;
    SetUIState();
}

void SettingUI::InFoClick() { ButtonSound::Play(); }

}  // namespace game
