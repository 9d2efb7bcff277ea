/*
 * Feeds recorded events into the running game and reports how the level ended. Begin or Attach
 * comes first, then BeforeFrame, a world step and AfterFrame for each frame, and Conclude at the
 * end; Run does the whole sequence. The GameManager being played is kept in a handle: if the
 * current one is no longer the same, the scene was reloaded, which counts as the goal. The result
 * is filled in stages and is complete only after Finish or Conclude.
 */
#include "game/play/ReplayPlayer.h"

#include <cmath>

#include "game/play/GameManager.h"
#include "game/play/LevelServices.h"
#include "game/play/PlayTexts.h"
#include "game/play/Player.h"
#include "game/screens/UI.h"
#include "game/screens/ScreenTexts.h"
#include "game/state/GameSet.h"
#include "game/state/UserData.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"

namespace game {

nlohmann::json ReplayPlayer::Result::ToJson() const {
    // Game time to the millisecond: the frame clock's float sums carry noise past it.
    const double ms = std::round(seconds * 1000.0) / 1000.0;
    nlohmann::json j = {{"level", level}, {"outcome", outcome}, {"nextLevel", nextLevel}, {"frames", frames}, {"seconds", ms}};
    if (!reason.empty()) j["reason"] = reason;
    return j;
}

ReplayPlayer::ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

void ReplayPlayer::Begin(int level) {
    const int n = level > 0 ? level : replay_.level;
    result_ = Result{};
    result_.level = n;
    // The record counts from 0, so level 3 is stored as 2. It is written before the load so that
    // the scene opens on this level.
    LevelServices::Record()->levelIndex = n - 1;
    nextEvent_ = 0;
    frame_ = 0;
    started_ = false;
    finished_ = false;
    level_.Reset();
    platform::SceneManager::LoadScene(ScreenTexts::kGameSceneIndex);
}

// Leaves the record and the scene alone; BeforeFrame fills in the level number once a manager
// exists.
void ReplayPlayer::Attach() {
    result_ = Result{};
    nextEvent_ = 0;
    frame_ = 0;
    started_ = false;
    finished_ = false;
    level_.Reset();
}

// The id is the map size before insertion plus 1: the first button gets 1, the second 2, and a
// known name gets its old id back. A release therefore carries the same id as its press.
int ReplayPlayer::PointerIdFor(const std::string& button) {
    // One finger per button, so buttons held together stay held.
    auto [it, added] = pointerIds_.try_emplace(button, static_cast<int>(pointerIds_.size()) + 1);
    return it->second;
}

bool ReplayPlayer::BeforeFrame() {
    if (finished_) return false;
    // Frames spent waiting here are not counted, because AfterFrame returns while started_ is
    // false.
    if (!started_) {
        GameManager* gm = LevelServices::Manager();
        if (!gm) return true;  // the scene load is still on its way
        level_ = gm;
        started_ = true;
        // The level's first frame is the replay's first, whatever ran before it.
        platform::World::Get().ResetFixedStepPhase();
        result_.level = LevelServices::Record()->levelIndex + 1;
        startTime_ = platform::Time::time();
    }
    // frame_ is 0 before the first step, so an event at frame 10 is fed just before the eleventh.
    // The index moves on even when an event is skipped, so it is never retried.
    while (nextEvent_ < replay_.events.size() && replay_.events[nextEvent_].frame <= frame_) {
        const Replay::Event& e = replay_.events[nextEvent_++];
        if (!e.key.empty()) {
            platform::Input::SetKey(e.key, e.down);
            continue;
        }
        platform::GameObject* go = platform::GameObject::Find(e.button);
        platform::Rect rect;
        if (!go || !go->activeInHierarchy() || !platform::RectTransform::TryWorldRectOf(go, &rect)) {
            platform::Log::Warningf("replay: frame {}: no button '{}' on screen; event skipped", e.frame, e.button);
            continue;
        }
        platform::PointerEvent pe;
        pe.kind = e.down ? platform::PointerEvent::Kind::Down : platform::PointerEvent::Kind::Up;
        pe.pointerId = PointerIdFor(e.button);
        pe.position = rect.center();
        platform::Input::PushPointer(pe);
    }
    return true;
}

// Takes a 0-based index and reports a 1-based level: index 3 becomes nextLevel 4.
void ReplayPlayer::Finish(const char* outcome, int nextIndex) {
    finished_ = true;
    result_.outcome = outcome;
    result_.nextLevel = nextIndex + 1;
    result_.frames = frame_;
    result_.seconds = platform::Time::time() - startTime_;
}

void ReplayPlayer::AfterFrame() {
    if (finished_ || !started_) return;
    // Counted before the end is looked for, so a level ending in its first step reports 1 frame.
    ++frame_;
    GameManager* gm = level_.get();
    GameManager* now = LevelServices::Manager();
    if (frame_ == 1 && gm && now == gm) {
        // The level has started by now: the one played (an index outside the levels wraps).
        result_.level = LevelServices::Record()->levelIndex + 1;
        if (!gm->map) {
            result_.reason = "level " + std::to_string(result_.level) + " could not be loaded; see the log";
            Finish("none", LevelServices::Record()->levelIndex);
            return;
        }
    }
    // Tested before the player is examined, since gm may be null by now. The index read after the
    // reload is already that of the next level.
    if (!gm || now != gm) {
        // The game scene was loaded again: only the goal does that while a replay plays.
        Finish("goal", LevelServices::Record()->levelIndex);
        return;
    }
    // Both signs are needed: the goal also hides the player, a full second before the scene
    // reloads, but shows no result screen.
    const bool playerGone = gm->player && !gm->player->gameObject()->activeInHierarchy();
    const bool resultShown = gm->gameOverUI && gm->gameOverUI->gameObject()->activeInHierarchy();
    if (playerGone && resultShown) Finish("trap", LevelServices::Record()->levelIndex);
}

ReplayPlayer::Result ReplayPlayer::Run(int level, std::int64_t maxFrames, float dt) {
    Begin(level);
    auto& world = platform::World::Get();
    // The limit is tested first, so no events are fed for a frame that will not run. Frames spent
    // waiting for the scene use up the limit too, so the reported count can be lower than
    // maxFrames. The defaults give 3600 steps, or 60 game seconds.
    for (std::int64_t i = 0; i < maxFrames && BeforeFrame(); ++i) {
        world.Step(dt);
        AfterFrame();
    }
    Conclude();
    return result_;
}

// Leaves the outcome at "none"; a run that never started reports 0 seconds because startTime_ was
// not taken.
void ReplayPlayer::Conclude() {
    if (finished_) return;
    if (!started_) result_.reason = "the level never started: the game scene did not open; see the log";
    result_.frames = frame_;
    result_.seconds = started_ ? platform::Time::time() - startTime_ : 0;
    result_.nextLevel = LevelServices::Record()->levelIndex + 1;
}

}  // namespace game
