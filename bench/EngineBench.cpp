// Frame-loop costs: the per-frame walk over many updating objects, and the
// scheduler's cost with many routines waiting on time.
#include <benchmark/benchmark.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Drifter : public Component {
public:
    void Update() override { transform()->Translate(Vector3(0.01f, 0, 0), Transform::Space::World); }
};

class Waiter : public Component {
public:
    int wakes = 0;
    // Periods spread over 0.1..1 s, so some routines resume in most frames.
    Routine WaitLoop(float period) {
        for (;;) {
            co_await WaitForSeconds(period);
            ++wakes;
        }
    }
};

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
    World& world = World::Get();
    world.Reset();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("drifter")->AddComponent<Drifter>();
    world.Step(kFrame);  // Start calls out of the way
    for (auto _ : state) world.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
    world.Reset();
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithRoutinesWaitingOnTime(benchmark::State& state) {
    World& world = World::Get();
    world.Reset();
    const int n = static_cast<int>(state.range(0));
    GameObject* host = GameObject::Create("host");
    auto* waiter = host->AddComponent<Waiter>();
    for (int i = 0; i < n; ++i) waiter->StartCoroutine(waiter->WaitLoop(0.1f + 0.9f * static_cast<float>(i % 100) / 100.0f));
    for (auto _ : state) world.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["wakes"] = waiter->wakes;
    world.Reset();
}
BENCHMARK(BM_FrameWithRoutinesWaitingOnTime)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
