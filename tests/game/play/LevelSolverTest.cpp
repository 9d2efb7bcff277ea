// Searches a family of simple inputs on every level: the level's gimmick must
// be the way through. No simple input may win once the gimmick is taken out
// of the map, and every simple input that wins with it must have used it.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "LevelFixture.h"

#include "game/play/BrokenWall.h"
#include "game/play/ButtonEvent.h"
#include "game/play/ClimbOnWalls.h"
#include "game/play/EventWall.h"
#include "game/play/GimmickTexts.h"
#include "game/play/Map.h"
#include "game/play/Map27.h"
#include "game/play/Map28ButtonEvent.h"
#include "game/play/ReplayPlayer.h"
#include "game/play/Spring.h"
#include "game/play/Test.h"
#include "game/play/WallWalkerAndJumper.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kSanitizerFactor = 12;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr int kSanitizerFactor = 12;
#else
constexpr int kSanitizerFactor = 1;
#endif
#else
constexpr int kSanitizerFactor = 1;
#endif

/// The solver's family of simple inputs; this is the one place it is set.
///
/// The window is the first frames of the level, as long as its finishing
/// replay (at most kMaxWindow). Each run holds a direction from frame 0:
///  - right or left, to the end, with
///    - no jump,
///    - one jump pressed at every kOneStride-th frame of the window, released
///      after kTap frames or held kHold frames (a held jump fires again on
///      landing),
///    - or two tapped jumps, the first at every kPairStride-th frame of the
///      window and the second each of kGaps frames later;
///  - or right, released at every kStopStride-th frame of the window, with no
///    jump or one tapped jump at every kStopStride-th frame before the release.
/// A run lasts until the level ends, or the window plus kSlack frames (every
/// input has settled by then), or until the character has stood still for
/// kStill frames after the run's last press or release. Under sanitizers
/// every stride is kSanitizerFactor times wider.
struct SearchSpace {
    static constexpr int kMaxWindow = 240;
    static constexpr int kOneStride = 1 * kSanitizerFactor;
    static constexpr int kPairStride = 4 * kSanitizerFactor;
    static constexpr int kStopStride = 10 * kSanitizerFactor;
    static constexpr int kTap = 3;
    static constexpr int kHold = 40;
    static constexpr int kGaps[] = {12, 24, 36, 48, 64};
    static constexpr int kSlack = 120;
    static constexpr int kStill = 60;
};

constexpr const char* kRight = "RightButton";
constexpr const char* kLeft = "LeftButton";
constexpr const char* kJump = "JumpButton";

/// A button's press as a desktop player's keys give it: the arrows and space,
/// which a wall walker reads too.
game::Replay::Event Press(std::int64_t frame, const char* button, bool down, bool keys) {
    if (!keys) return {frame, button, down, {}};
    const std::string key = button == std::string(kRight) ? "right" : button == std::string(kLeft) ? "left" : "space";
    return {frame, {}, down, key};
}

struct SimpleInput {
    const char* direction = kRight;
    int stopAt = -1;  // frame the direction is released; -1: held to the end
    std::vector<std::pair<int, int>> jumps;  // (press frame, frames held)

    game::Replay ToReplay(int level, bool keys = false) const {
        game::Replay r;
        r.level = level;
        r.events.push_back(Press(0, direction, true, keys));
        if (stopAt >= 0) r.events.push_back(Press(stopAt, direction, false, keys));
        for (auto [at, held] : jumps) {
            r.events.push_back(Press(at, kJump, true, keys));
            r.events.push_back(Press(at + held, kJump, false, keys));
        }
        std::stable_sort(r.events.begin(), r.events.end(),
                         [](const auto& a, const auto& b) { return a.frame < b.frame; });
        return r;
    }
    std::string Describe() const {
        std::string s = direction == kRight ? "right" : "left";
        if (stopAt >= 0) s += " until " + std::to_string(stopAt);
        for (auto [at, held] : jumps) s += ", jump at " + std::to_string(at) + " for " + std::to_string(held);
        return s;
    }
};

std::vector<SimpleInput> Family(int window) {
    using S = SearchSpace;
    std::vector<SimpleInput> out;
    for (const char* dir : {kRight, kLeft}) {
        out.push_back({dir, -1, {}});
        for (int f = 0; f < window; f += S::kOneStride)
            for (int held : {S::kTap, S::kHold}) out.push_back({dir, -1, {{f, held}}});
        for (int f = 0; f < window; f += S::kPairStride)
            for (int gap : S::kGaps) out.push_back({dir, -1, {{f, S::kTap}, {f + gap, S::kTap}}});
    }
    for (int stop = S::kStopStride; stop < window; stop += S::kStopStride) {
        out.push_back({kRight, stop, {}});
        for (int f = 0; f < stop; f += S::kStopStride) out.push_back({kRight, stop, {{f, S::kTap}}});
    }
    return out;
}

// --- the gimmicks: how to take each out of a map, and how to tell it was used

using Root = platform::GameObject;

template <typename T>
std::vector<T*> All(Root* map) {
    return map->GetComponentsInChildren<T>(true);
}

struct Gimmick {
    const char* name;
    /// Removes the gimmick's components from the running map.
    std::function<void(Root*)> takeOut;
    /// Whether it has acted on this frame (polled every frame).
    std::function<bool(Root*)> acting;
};

template <typename T>
void Strip(Root* map) {
    for (T* c : All<T>(map)) platform::World::Get().DestroyImmediate(c);
}

bool gFlipped = false;  // set by the log line Test writes after each turn

const Gimmick kSpring{"spring", Strip<game::Spring>, [](Root* m) {
                          for (auto* s : All<game::Spring>(m))
                              if (s->isPressedNow()) return true;
                          return false;
                      }};
const Gimmick kBrokenWall{"broken wall", Strip<game::BrokenWall>, [](Root* m) {
                              for (auto* w : All<game::BrokenWall>(m))
                                  if (w->animator && w->animator->GetBool(game::GimmickTexts::kBreakParam)) return true;
                              return false;
                          }};
const Gimmick kButton{"floor button", Strip<game::ButtonEvent>, [](Root* m) {
                          for (auto* b : All<game::ButtonEvent>(m))
                              if (b->isPressed()) return true;
                          return false;
                      }};
const Gimmick kPump{"growing button", Strip<game::Map28ButtonEvent>, [](Root* m) {
                        for (auto* b : All<game::Map28ButtonEvent>(m))
                            if (b->Target2 && (!b->Target2->gameObject()->activeSelf() ||
                                               b->Target2->localScale().x > game::Map28ButtonEvent::kRestScale + 1e-4f))
                                return true;
                        return false;
                    }};
const Gimmick kEventWall{"trigger wall", Strip<game::EventWall>, [](Root* m) {
                             for (auto* w : All<game::EventWall>(m))
                                 if (w->ani && w->ani->enabled()) return true;
                             return false;
                         }};
const Gimmick kFlip{"flip trigger", Strip<game::Test>, [](Root*) { return gFlipped; }};
// The wall walker is its crate: taking it out takes the crate, and pushing the
// crate off its ledge is using it (it may bridge by sticking or be ridden down).
std::map<std::string, float> gStartHeights;  // the walkers' heights on the run's first frame
const Gimmick kWallWalker{"wall walker",
                          [](Root* m) {
                              for (auto* w : All<game::WallWalkerAndJumper>(m))
                                  platform::World::Get().DestroyImmediate(w->gameObject());
                          },
                          [](Root* m) {
                              for (auto* w : All<game::WallWalkerAndJumper>(m)) {
                                  const float y = w->transform()->position().y;
                                  auto [it, first] = gStartHeights.try_emplace(w->gameObject()->name(), y);
                                  if (w->isOnWall || (!first && y < it->second - 0.3f)) return true;
                              }
                              return false;
                          }};
const Gimmick kClimber{"wall climber", Strip<game::ClimbOnWalls>, [](Root* m) {
                           for (auto* c : All<game::ClimbOnWalls>(m))
                               if (std::abs(c->transform()->eulerAngles().z) > 1.0f) return true;
                           return false;
                       }};

struct LevelCase {
    int level;
    /// The gimmicks that are the way through, each needed; empty for the first
    /// levels, which teach without one.
    std::vector<const Gimmick*> way;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

const std::vector<LevelCase> kLevels = {
    {1, {}},
    {2, {}},
    {3, {}},
    {4, {&kBrokenWall}},
    {5, {&kSpring}},
    {6, {&kEventWall}},
    {7, {&kButton}},
    {8, {&kFlip}},
    {9, {&kPump}},
    {10, {&kWallWalker}},
    {11, {&kClimber}},
    {12, {&kButton}},
    {13, {&kButton}},
    {14, {&kBrokenWall, &kEventWall}},
    {15, {&kWallWalker, &kEventWall}},
    {16, {&kSpring, &kFlip}},
    {17, {&kBrokenWall, &kButton}},
    {18, {&kPump, &kFlip}},
    {19, {&kBrokenWall, &kButton, &kSpring}},
};

std::string ReplayPath(int level, const char* kind) {
    char name[64];
    std::snprintf(name, sizeof name, "/data/replays/level%02d-%s.json", level, kind);
    return std::string(TL_SOURCE_DIR) + name;
}

struct RunResult {
    std::string outcome;
    std::int64_t frames = 0;
    bool used = false;
};

class LevelSolver : public playtest::AllLevels, public ::testing::WithParamInterface<LevelCase> {
protected:
    void SetUp() override {
        AllLevels::SetUp();
        if (HasFatalFailure()) return;
        // Thousands of runs each save the record a few times: keep those
        // writes in memory where the machine offers a memory folder.
        std::error_code ec;
        if (std::filesystem::is_directory("/dev/shm", ec)) {
            shm = "/dev/shm/tl-solver-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam().level);
            std::filesystem::create_directories(shm, ec);
            if (!ec) platform::StorageFolder::SetRoot(shm.string());
            else shm.clear();
        }
        listener = platform::Log::AddListener([](platform::Log::Level, std::string_view line) {
            constexpr auto flip = game::GimmickTexts::kFlipLog;
            if (line.substr(0, flip.find('\'')) == flip.substr(0, flip.find('\''))) gFlipped = true;
        });
    }
    void TearDown() override {
        platform::Log::RemoveListener(listener);
        AllLevels::TearDown();
        std::error_code ec;
        if (!shm.empty()) std::filesystem::remove_all(shm, ec);
    }

    game::Replay Load(const char* kind) {
        std::string error;
        auto r = game::Replay::Load(ReplayPath(GetParam().level, kind), &error);
        EXPECT_TRUE(r) << error;
        return r.value_or(game::Replay{});
    }

    /// Plays `replay` for at most `maxFrames`, with `without` (if set) taken out
    /// of the map first; a search run (`search`) also ends once the character stands still.
    RunResult Play(const game::Replay& replay, std::int64_t maxFrames, const Gimmick* without = nullptr,
                   bool search = false) {
        gFlipped = false;
        gStartHeights.clear();
        platform::Input::Reset();  // no key of the run before still held
        game::ReplayPlayer player(replay);
        player.Begin(GetParam().level);
        RunResult out;
        bool prepared = false;
        const std::int64_t lastInput = replay.events.empty() ? 0 : replay.events.back().frame;
        platform::Vector3 lastAt;
        int still = 0;
        for (std::int64_t i = 0; i < maxFrames && player.BeforeFrame(); ++i) {
            platform::World::Get().Step(1.0f / 60.0f);
            player.AfterFrame();
            game::GameManager* gm = game::GameSet::instance().gameManager.get();
            if (!gm || !gm->map) continue;
            Root* map = gm->map->gameObject();
            if (search && gm->player) {
                const platform::Vector3 at = gm->player->transform()->position();
                still = (i > lastInput && (at - lastAt).sqrMagnitude() < 1e-8f) ? still + 1 : 0;
                lastAt = at;
                if (still >= SearchSpace::kStill) break;
            }
            if (!prepared) {
                if (without) without->takeOut(map);
                prepared = true;
            }
            if (!without)
                for (const Gimmick* g : GetParam().way) out.used = out.used || g->acting(map);
        }
        player.Conclude();
        out.outcome = player.result().outcome;
        out.frames = player.result().frames;
        return out;
    }

    std::int64_t FinishFrames() {
        game::ReplayPlayer player(Load("finish"));
        return player.Run(GetParam().level).frames;
    }

    int listener = 0;
    std::filesystem::path shm;
};

TEST_P(LevelSolver, FinishingReplayWinsByTheWayAndDyingReplayLoses) {
    const auto finish = Play(Load("finish"), 60 * 60);
    EXPECT_EQ(finish.outcome, "goal");
    if (!GetParam().way.empty()) {
        EXPECT_TRUE(finish.used) << "the finishing replay takes the level's way";
    }
    EXPECT_EQ(Play(Load("die"), 60 * 60).outcome, "trap");
    for (const Gimmick* g : GetParam().way)
        EXPECT_NE(Play(Load("finish"), 60 * 60, g).outcome, "goal") << "not without the " << g->name;
}

/// The levels that have a way to search for: all but the first few.
class LevelSearch : public LevelSolver {};

std::vector<LevelCase> LevelsWithAWay() {
    std::vector<LevelCase> out;
    for (const LevelCase& c : kLevels)
        if (!c.way.empty()) out.push_back(c);
    return out;
}

TEST_P(LevelSearch, EverySimpleWinUsesTheWay) {
    const std::int64_t finish = FinishFrames();
    const int window = static_cast<int>(std::min<std::int64_t>(finish, SearchSpace::kMaxWindow));
    int wins = 0;
    for (const SimpleInput& in : Family(window)) {
        RunResult r = Play(in.ToReplay(GetParam().level), window + SearchSpace::kSlack, nullptr, true);
        if (r.outcome != "goal") continue;
        ++wins;
        EXPECT_TRUE(r.used) << "won without the way: " << in.Describe();
    }
    std::printf("level %d: %d simple wins\n", GetParam().level, wins);
}

TEST_P(LevelSearch, NoSimpleInputWinsWithoutTheGimmick) {
    const std::int64_t finish = FinishFrames();
    const int window = static_cast<int>(std::min<std::int64_t>(finish, SearchSpace::kMaxWindow));
    for (const Gimmick* g : GetParam().way)
        for (const SimpleInput& in : Family(window)) {
            RunResult r = Play(in.ToReplay(GetParam().level), window + SearchSpace::kSlack, g, true);
            EXPECT_NE(r.outcome, "goal") << "won without the " << g->name << ": " << in.Describe();
        }
}

/// The levels whose wall walker reads the keys as well as the character does.
std::vector<LevelCase> LevelsWithAWallWalker() {
    std::vector<LevelCase> out;
    for (const LevelCase& c : kLevels)
        if (std::find(c.way.begin(), c.way.end(), &kWallWalker) != c.way.end()) out.push_back(c);
    return out;
}

/// On a keyboard the same keys steer the character and the wall walker (so
/// holding right walks the crate on too): the level must stay winnable with
/// keys alone, as its keys replay plays it, and keys must open no way round.
class KeySearch : public LevelSolver {};

TEST_P(KeySearch, KeysAloneWinByTheWayAndOpenNoWayRound) {
    const game::Replay keys = Load("keys");
    for (const auto& e : keys.events) EXPECT_TRUE(e.button.empty()) << "frame " << e.frame << ": keys alone";
    const auto finish = Play(keys, 60 * 60);
    EXPECT_EQ(finish.outcome, "goal") << "the keys replay";
    EXPECT_TRUE(finish.used);
    const int window = static_cast<int>(std::min<std::int64_t>(FinishFrames(), SearchSpace::kMaxWindow));
    for (const SimpleInput& in : Family(window)) {
        RunResult r = Play(in.ToReplay(GetParam().level, true), window + SearchSpace::kSlack, nullptr, true);
        if (r.outcome == "goal") EXPECT_TRUE(r.used) << "keys won without the way: " << in.Describe();
        for (const Gimmick* g : GetParam().way) {
            r = Play(in.ToReplay(GetParam().level, true), window + SearchSpace::kSlack, g, true);
            EXPECT_NE(r.outcome, "goal") << "keys won without the " << g->name << ": " << in.Describe();
        }
    }
}

std::string LevelName(const ::testing::TestParamInfo<LevelCase>& info) {
    return "Level" + std::to_string(info.param.level);
}
INSTANTIATE_TEST_SUITE_P(Levels, LevelSolver, ::testing::ValuesIn(kLevels), LevelName);
INSTANTIATE_TEST_SUITE_P(Levels, LevelSearch, ::testing::ValuesIn(LevelsWithAWay()), LevelName);
INSTANTIATE_TEST_SUITE_P(Levels, KeySearch, ::testing::ValuesIn(LevelsWithAWallWalker()), LevelName);

}  // namespace
