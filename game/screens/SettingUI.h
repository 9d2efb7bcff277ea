#pragma once
#include <functional>

#include "game/screens/UI.h"
#include "platform/engine/Handle.h"

namespace platform {
class Transform;
}

namespace game {

/// The settings screen: switches sound and vibration in the player record and
/// shows each with an on and an off marker. The record is GameSet's (saved by
/// it when it changes); the screen keeps no copy.
class SettingUI : public UI {
public:
    platform::Handle<platform::Transform> audioOnNode;
    platform::Handle<platform::Transform> audioOffNode;
    platform::Handle<platform::Transform> shakeOnNode;
    platform::Handle<platform::Transform> shakeOffNode;

    using UI::ShowUI;
    /// The open animation, then the markers from the record.
    void ShowUI() override;
    /// Hides all four markers, then shows the one of each setting's state.
    void SetUIState();
    /// Click sound (while sound is still as it was), flips sound, markers, music.
    void ChangeAudioClick();
    /// Click sound, flips vibration, markers.
    void ChangeShakeClick();
    /// Click sound only.
    void InFoClick();

    /// What a sound switch tells the running level (its music follows the
    /// record); set by the level flow when the level starts.
    std::function<void()> onSoundSwitched;
};

}  // namespace game
