#pragma once
#include <chrono>
#include <cstdint>
#include <thread>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "game/screens/InitUI.h"
#include "platform/engine/SystemList.h"

namespace game {

/// Brings the game up for a run of the executable. Every run goes through the
/// resource check (InitUI), which initialises, checks and downloads the package
/// with its own retries and its fall-back to the package on this machine, then
/// opens the game scene: a run from launch reaches it through the start-up
/// scene, every other run opens the resource check scene at once. The game
/// configures itself where it starts (the start-up scene, or the level flow).
/// Each step logs its own failure.
class GameLaunch {
public:
    /// Why --level cannot be played with this data ("" when it can): a level
    /// past the configuration's level count. Reads the configuration asset.
    static std::string LevelFlagError(const Options& options);
    /// Components, scene list, the level to start at (1-based; 0: the record's),
    /// the sound player of runs that skip the start-up scene. False: the game cannot start.
    static bool Prepare(const Options& options, int startLevel);
    /// Applies the package flags and opens the start-up scene (a run from
    /// launch) or the resource check scene. False, logged: not openable.
    static bool Open(const Options& options);
    /// Steps frames (StepOnce) until the game scene's level flow is up; false,
    /// logged, on a quit, a start-up error, or `seconds` of real time.
    static bool StepUntilGameOpens(double seconds);
    /// Whether the running game scene's level flow is up.
    static bool GameOpen();
    /// Why the run cannot go on as asked, "" while it can: the package can never
    /// come up (a play mode outside 0..3, the game scene not loadable from it),
    /// the game's configuration failed, or (headless, where nobody reads the
    /// screen) the resource check failed past its fall-back.
    static std::string StartUpError();
    /// Marks that the run reached the game scene (the package is then ready).
    static void NoteGameReached();
    /// {"mode", "version", "downloaded", "ok"} (+ "offline": true when the
    /// server was away and the package on this machine is played); ok: ready to
    /// load from. When not ok it says only what happened: "reason" for a real
    /// failure with its cause, else "reached": false (the run ended, or never
    /// got that far, before the package was brought up).
    static nlohmann::json PackageSummary();
    /// Steps frames (StepOnce) until `done` or `seconds` of real time have
    /// passed; false on the time limit. Network work runs in real time while
    /// headless frames run as fast as they can, so the limit is real time, and
    /// each frame yields the processor briefly.
    template <typename Pred> static bool StepUntil(Pred done, double seconds);

    static constexpr float kHeadlessDelta = 1.0f / 60.0f;
    /// Failed resource checks after which a headless run stops waiting: one past
    /// the check's fall-back, so only a run with no package on this machine gets there.
    static constexpr int kGiveUpAfterFailures = InitUI::kOfflineAfterFailures + 1;

    /// One frame at the fixed delta; in a window it also reads the window's
    /// events and waits out the rest of the frame, so the game runs in real time.
    static void StepOnce();
    /// Whether the run has a window (set once it opened).
    static void SetWindowed(bool windowed);
    /// The frame's system list of a run of the game, built once at start-up
    /// before the first frame: the platform's systems, the game's save and,
    /// windowed, the window's drawing (headless leaves the Draw slot empty).
    /// The Services and Dispatch slots stay empty: the game runs no kit.
    static platform::SystemList GameSystems(bool windowed);
};

template <typename Pred> bool GameLaunch::StepUntil(Pred done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        StepOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace game
