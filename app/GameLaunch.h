#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"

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
    /// is ready to load from (false is also summed up in PackageSummary).
    static bool PreparePackage(const Options& options);
    /// {"mode", "version", "downloaded", "ok"}; ok false before PreparePackage.
    static nlohmann::json PackageSummary();
    /// Steps the world by the headless delta until `done` or `maxFrames`; the frames run.
    template <typename Pred> static std::int64_t StepUntil(Pred done, std::int64_t maxFrames);

    static constexpr float kHeadlessDelta = 1.0f / 60.0f;
    /// Frames the package may take to come up headless (10 minutes of game time).
    static constexpr std::int64_t kPackageFrameLimit = 60 * 60 * 10;

private:
    static void StepOnce();
};

template <typename Pred> std::int64_t GameLaunch::StepUntil(Pred done, std::int64_t maxFrames) {
    std::int64_t frames = 0;
    while (!done() && frames < maxFrames) {
        StepOnce();
        ++frames;
    }
    return frames;
}

}  // namespace game
