#pragma once

namespace game {

/// The screens' sounds: clips named by the configuration asset, loaded through
/// the resource manager and played by the game's sound player (which stays
/// silent while the sound setting is off). Missing pieces play nothing.
class ScreenSounds {
public:
    /// The close-button clip (CloseBtnName).
    static void PlayCloseButton();
    /// The toast clip (ToastAudioName).
    static void PlayToast();
};

}  // namespace game
