#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

/// The start-up scene's component: applies the game configuration once, then
/// a pause of fadeDuration seconds, a load of `sceneName` with its progress on
/// a bar and a label, and a second pause. The loaded scene replaces this one
/// (and ends the sequence with it). A scene that cannot be loaded is logged
/// and named on the label; the sequence then ends.
class Loading : public platform::Component {
public:
    platform::Handle<platform::Image> progressBar;
    platform::Handle<platform::Text> progressText;
    /// Seconds of each pause; zero, negative or not a number: one frame.
    float fadeDuration = 1.0f;
    /// The scene to open: the game scene, or the resource check on a launch.
    std::string sceneName;

    Loading();
    void Start() override;

    /// Bar progress for the engine's load progress: p / 0.9 (the engine's ready
    /// progress) clamped to 0..1 (0 for NaN).
    static float BarProgress(float engineProgress);
    /// progress * 100 in single precision, rounded half to even (0.125 -> 12, 0.375 -> 38).
    static float Percent(float progress);
    /// Sets the bar's fill to `progress` unrounded and the label to its Percent.
    void UpdateProgressBar(float progress);

private:
    platform::Routine LoadGame();
    platform::Routine Fade(bool fadeIn);
    platform::Routine LoadSceneAsync(std::string scene);
};

}  // namespace game
