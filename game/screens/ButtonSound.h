#pragma once

namespace game {

/// The screens' click sound: the clip named BtnAudioName in the configuration
/// asset, loaded through the resource manager (which caches it) and played by
/// the game's sound player, silent while the sound setting is off.
class ButtonSound {
public:
    ButtonSound() = delete;
    /// Plays nothing (logged by the loader) when a piece is missing.
    static void Play();
};

}  // namespace game
