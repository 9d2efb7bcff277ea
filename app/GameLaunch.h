#pragma once
#include <chrono>
#include <cstdint>
#include <thread>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "platform/engine/SystemList.h"

namespace game {

/// Brings the game up for a run of the executable, in the order a level start
/// needs: components, scene list, configuration and record, sound player, then
/// the resource package (initialised and, in host and web modes, checked and
/// downloaded). Each step logs its own failure.
class GameLaunch {
public:
    /// Components, scene list, configuration, sound player. False: the game cannot start.
    static bool Prepare(const Options& options);
    /// Initialises the package and, in host and web modes, runs the version
    /// check and the download, stepping frames headless. True when the package
    /// is ready to load from (false is also summed up in PackageSummary). In host
    /// and web modes a failed version check falls back to the package on this machine.
    static bool PreparePackage(const Options& options);
    /// A run from launch: applies the package flags and opens the start-up
    /// scene, whose resource check brings the package up. False: not openable.
    static bool OpenStartUp(const Options& options);
    /// Why the package can never come up in this run (a play mode outside
    /// 0..3); "" while it may. A headless run stops at once with it.
    static std::string StartUpError();
    /// Marks that a run from launch reached the game scene (the package is then ready).
    static void NoteGameReached();
    /// {"mode", "version", "downloaded", "ok"} (+ "offline": true when the
    /// server was away and the package on this machine is played); ok: ready to load from.
    static nlohmann::json PackageSummary();
    /// Steps frames (StepOnce) until `done` or `seconds` of real time have
    /// passed; false on the time limit. Network work runs in real time while
    /// headless frames run as fast as they can, so the limit is real time, and
    /// each frame yields the processor briefly.
    template <typename Pred> static bool StepUntil(Pred done, double seconds);

    static constexpr float kHeadlessDelta = 1.0f / 60.0f;
    /// Real seconds each step of the package's start-up may take; beyond the
    /// package's own time-outs, so those report first.
    static constexpr double kPackageStepSeconds = 300.0;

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
