/*
 * Animates coin gains on screen: one tween counts a label up, and bursts of copied objects scatter
 * and then fly to a target. FlyObj fills one shared Burst and schedules a Launch per copy on
 * successive frames; each Launch chains the copy's two moves and its removal. The counting tween
 * works on its own and takes its goal from the level record.
 */
#include "game/play/CoinCounter.h"

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "game/play/LevelServices.h"
#include "game/state/ExtendFun.h"
#include "game/state/UserData.h"
#include "platform/core/Log.h"
#include "platform/engine/Handle.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace game {

using platform::Vector3;

namespace {

/// What the copies of one burst share.
struct Burst {
    // Handles, because the launches are spread over frames and either object may be destroyed
    // before a later copy is made.
    platform::Handle<platform::Transform> parent;
    platform::Handle<platform::Transform> what;
    int count = 0;
    Vector3 start, end;
    std::function<void()> call;
};

void Launch(const std::shared_ptr<Burst>& burst, int index) {
    if (!burst->what || !burst->parent) {
        platform::Log::Warning("FlyObj: the template or its parent is gone; the copy is not made");
        return;
    }
    platform::GameObject* copy = platform::Instantiate(burst->what->gameObject(), burst->parent.get(), false);
    if (!copy) return;
    platform::Transform* t = copy->transform();
    t->set_position(burst->start);
    int dx = CoinCounter::RandomOffset();
    int dy = CoinCounter::RandomOffset();
    platform::Handle<platform::GameObject> copyHandle(copy);
    // The tweens are tied to the copy: when the level ends first, they and the callback go with it.
    platform::Tweens::Move(t, CoinCounter::ScatterPoint(burst->start, dx, dy), CoinCounter::kScatterSeconds)
        .OnComplete([burst, index, copyHandle] {
            if (!copyHandle) return;
            platform::Tweens::Move(copyHandle->transform(), burst->end, CoinCounter::kFlightSeconds)
                .OnComplete([burst, index, copyHandle] {
                    // Every copy travels for 0.5 + 1 s and they start in index order, so the
                    // highest index is the last to land and carries the callback.
                    if (index == burst->count - 1 && burst->call) burst->call();
                    // Tested after the callback, which may itself have removed the copy.
                    if (copyHandle) platform::World::Get().Destroy(copyHandle.get());
                });
        });
}

}  // namespace

int CoinCounter::RandomOffset() {
    // Seeded once and kept between calls, so successive offsets come from one running sequence.
    static std::mt19937 rng{std::random_device{}()};
    std::uniform_int_distribution<int> d(kScatterMin, kScatterMax);
    return d(rng);
}

Vector3 CoinCounter::ScatterPoint(const Vector3& startPos, int dx, int dy) {
    return {startPos.x + static_cast<float>(dx), startPos.y + static_cast<float>(dy), 0};
}

platform::Tween CoinCounter::CanUpDateCoin(platform::Component* host, std::int32_t& shownCoins, platform::Text* label) {
    if (!host) {
        platform::Log::Warning("CanUpDateCoin: no host; the coin label is not counted");
        return {};
    }
    std::int32_t* shown = &shownCoins;
    // Fixed when the tween is made; coins added to the record while it runs are picked up only by
    // the completion step.
    const std::int32_t end = LevelServices::Record()->coinCount;
    // The label can go away before the host does, so the updates test a handle instead of keeping
    // the raw pointer.
    platform::Handle<platform::Text> text(label);
    return platform::Tween::To<int>(
               host, [shown] { return *shown; }, [shown](int v) { *shown = v; }, end, kCountSeconds)
        .OnUpdate([shown, text] {
            if (text) text->text = std::to_string(*shown);
        })
        .OnComplete([shown] { *shown = LevelServices::Record()->coinCount; });
}

void CoinCounter::FlyObj(platform::Component* host, platform::Transform* parent, platform::Transform* what,
                         std::int32_t value, const Vector3& startPos, const Vector3& endPos,
                         std::function<void()> call) {
    // A value of 100 gives 30 copies. Zero or a negative value passes through min unchanged and
    // leaves on the next line, without a warning.
    const int n = std::min<std::int32_t>(value, kMaxFlyingCopies);
    if (n < 1) return;
    if (!host || !parent || !what) {
        platform::Log::Warning("FlyObj: a host, a parent and a template are needed; nothing flies");
        return;
    }
    // Shared ownership keeps the burst alive after this function returns, until the last pending
    // launch or tween callback lets go of it.
    auto burst = std::make_shared<Burst>();
    burst->parent = parent;
    burst->what = what;
    burst->count = n;
    burst->start = startPos;
    burst->end = endPos;
    burst->call = std::move(call);
    // The index doubles as the delay in frames: three copies start after 0, 1 and 2 frames.
    for (int i = 0; i < n; ++i) ExtendFun::DelayDoFrame(host, i, [burst, i] { Launch(burst, i); });
}

}  // namespace game
