#pragma once

namespace game {

/// The fixed texts of the start-up and the screens: scene names, label
/// formats, trigger names, asset kinds and messages. Kept here once.
struct ScreenTexts {
    ScreenTexts() = delete;

    /// The game scene, as both the start-up and the resource check load it.
    static constexpr const char* kGameScene = "Game";
    /// Build indexes in the scene list: the start-up scene and the game scene
    /// (which restarts and level changes load again).
    static constexpr int kStartUpSceneIndex = 0;
    static constexpr int kGameSceneIndex = 1;
    /// The resource check scene, which the start-up scene opens on a launch.
    static constexpr const char* kResCheckScene = "ResCheck";

    /// Start-up bar label: one placeholder, a whole number passed as a float.
    static constexpr const char* kLoadPercentFormat = "{:.0f}%";
    static constexpr const char* kSceneLoadFailed = "Cannot open '{}'. Please reinstall the game.";

    /// Resource check label: the progress times 100.
    static constexpr const char* kDownloadPercentFormat = "{:.0f}%";
    static constexpr const char* kVersionCheckFailed = "Cannot reach the update server";
    /// The server answered the version, then its file list failed (or was refused).
    static constexpr const char* kManifestFailed = "The update's file list could not be fetched";
    static constexpr const char* kDownloadFailed = "The update download failed";
    static constexpr const char* kRetryFormat = "{}. Retrying in {:g} s (attempt {})";
    static constexpr const char* kRetrying = "Checking for updates again";
    static constexpr const char* kChecking = "Checking for updates";
    /// Megabytes received and to receive.
    static constexpr const char* kDownloadingFormat = "Downloading {:.1f} of {:.1f} MB";
    static constexpr const char* kPlayingOffline = "Cannot reach the update server: playing the version on this device";
    /// Once an update failed three times: the update is kept for the next launch.
    static constexpr const char* kPlayingLocalCopy =
        "The update could not be finished: playing the copy on this device. It is tried again next time";
    /// The package cannot start at all; one placeholder, the reason.
    static constexpr const char* kCannotStartFormat = "The game cannot start: {}";
    static constexpr const char* kUnknownKindLog = "preload: not a loadable kind: ";

    /// Asset kinds of the preload, as the package reads them from file names.
    static constexpr const char* kSoundKind1 = "wav";
    static constexpr const char* kSoundKind2 = "ogg";
    static constexpr const char* kTemplateKind = "json";
    static constexpr const char* kPictureKind = "sprite";
    /// The material kind: physics materials.
    static constexpr const char* kMaterialKind = "mat";

    /// Parameters of a screen button's press animation.
    static constexpr const char* kPressTrigger = "Press";
    static constexpr const char* kReleaseTrigger = "Release";
};

}  // namespace game
