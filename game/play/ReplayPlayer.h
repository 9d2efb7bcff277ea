#pragma once
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "game/play/Replay.h"
#include "platform/engine/Handle.h"

namespace game {

class GameManager;

/// Plays a Replay into the running game: each event becomes a pointer down or
/// up at the centre of its button on screen, through the engine's input queue,
/// so the real UI dispatch and ButtonListener run. Watches the level for its
/// end: the goal (the game scene reloads with the next level) or a trap (the
/// result screen). Main thread only.
///
/// Needs the game configured (GameSet::SetGameConfig), the resource package
/// initialised, the components registered and the scene list loaded.
class ReplayPlayer {
public:
    struct Result {
        /// 1-based level played.
        int level = 0;
        /// "goal", "trap" or "none" (no end within the frame limit).
        std::string outcome = "none";
        /// 1-based level the game goes on with.
        int nextLevel = 0;
        /// Frames from the level's first frame to the end (or the limit).
        std::int64_t frames = 0;
        /// Game seconds over the same frames.
        double seconds = 0;
        /// Why the replay could not be played as asked (its level did not load); "" when it could.
        std::string reason;
        /// {"level": N, "outcome": "...", "nextLevel": M, "frames": F, "seconds": S} (+ "reason")
        nlohmann::json ToJson() const;
    };

    explicit ReplayPlayer(Replay replay);

    /// Sets the record's level to `level` (1-based; 0: the replay's own level)
    /// and loads the game scene.
    void Begin(int level = 0);
    /// For a run from launch: plays into the level the game opens by itself,
    /// from the first frame its game scene is up; no scene is loaded here and
    /// the level is the record's at that moment.
    void Attach();
    /// Whether the game scene is up and the events are being fed.
    bool started() const { return started_; }
    /// Before each frame: feeds the events of the coming frame. Returns false
    /// once the outcome is known (stop stepping).
    bool BeforeFrame();
    /// After each frame: looks for the level's end.
    void AfterFrame();
    /// Begin, then steps the world by `dt` until the level ends or `maxFrames`
    /// frames have run; the result.
    Result Run(int level = 0, std::int64_t maxFrames = 60 * 60, float dt = 1.0f / 60.0f);

    /// When stepping stops before an outcome ("none"): fills in the frames,
    /// seconds and next level so far. Nothing once the outcome is known.
    void Conclude();
    bool finished() const { return finished_; }
    const Result& result() const { return result_; }

private:
    int PointerIdFor(const std::string& button);
    void Finish(const char* outcome, int nextIndex);

    Replay replay_;
    Result result_;
    platform::Handle<GameManager> level_;
    std::map<std::string, int> pointerIds_;
    std::size_t nextEvent_ = 0;
    std::int64_t frame_ = 0;
    double startTime_ = 0;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace game
