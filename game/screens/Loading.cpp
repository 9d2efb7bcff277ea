/*
 * Runs the start-up sequence as nested coroutines: Start applies the configuration, then LoadGame
 * waits, loads and waits again, each part starting when the one before has ended. The load polls
 * its operation once per frame and feeds the progress to the bar and the label.
 */
#include "game/screens/Loading.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/screens/ImageFill.h"
#include "game/screens/ScreenTexts.h"
#include "game/state/GameSet.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

Loading::Loading() : sceneName(ScreenTexts::kGameScene) {}

void Loading::Start() {
    GameSet::instance().SetGameConfig();
    StartCoroutine(LoadGame());
}

float Loading::BarProgress(float engineProgress) {
    const float p = engineProgress / platform::AsyncOperation::kReadyProgress;
    // NaN is tested first because clamp would let it through. An engine progress of 0.45 gives
    // 0.5; 1.0 gives about 1.11 and is cut to 1.
    return std::isnan(p) ? 0.0f : std::clamp(p, 0.0f, 1.0f);
}

float Loading::Percent(float progress) {
    const float scaled = progress * 100.0f;
    return std::nearbyint(scaled);  // the default rounding mode sends halves to the even neighbour
}

void Loading::UpdateProgressBar(float progress) {
    ImageFill::Set(progressBar.get(), progress);
    if (platform::Text* label = progressText.get())
        label->text = fmt::format(fmt::runtime(ScreenTexts::kLoadPercentFormat), Percent(progress));
}

platform::Routine Loading::LoadGame() {
    co_await Fade(true);
    co_await LoadSceneAsync(sceneName);
    co_await Fade(false);
}

platform::Routine Loading::Fade(bool) {
    // A pause that is not positive would never end (or divide by zero): one frame.
    const bool positive = fadeDuration > 0;
    float timer = 0;
    while (timer < 1) {
        // With 0.25 s per frame and a fadeDuration of 2, each frame adds 0.125 and the pause takes
        // 8 frames.
        timer = positive ? timer + platform::Time::deltaTime() / fadeDuration : 1.0f;
        co_await platform::NextFrame();
    }
}

// The name is taken by value, so the coroutine owns it across its waits.
platform::Routine Loading::LoadSceneAsync(std::string scene) {
    auto op = platform::SceneManager::LoadSceneAsync(scene);
    while (!op->IsDone()) {
        UpdateProgressBar(BarProgress(op->progress()));
        co_await platform::NextFrame();
    }
    // A failed load also ends the loop, so the result is judged only here.
    if (op->failed()) {
        platform::Log::Errorf("start-up stopped: scene '{}' cannot be loaded ({}); check the scene list and its file",
                              scene, op->error());
        if (platform::Text* label = progressText.get())
            label->text = fmt::format(fmt::runtime(ScreenTexts::kSceneLoadFailed), scene);
    }
}

}  // namespace game
