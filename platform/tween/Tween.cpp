/*
 * Implements the handle that callers use to set up, steer and query a tween. The handle keeps a
 * weak reference, and the setters go through With, which locks it and does nothing for a gone or
 * killed core. Custom makes the core and gives it to the engine; Kill is passed to the engine too,
 * while the queries read the core directly.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenSystem.h"

namespace platform {

Tween::Tween(std::shared_ptr<TweenCore> core) : core_(core) {}

Tween Tween::Custom(float duration, std::function<void()> begin, std::function<void(float)> apply) {
    auto core = std::make_shared<TweenCore>();
    // A duration of 0 is allowed: the tween then completes at its first step past the delay.
    core->duration = std::max(0.0f, duration);
    core->ease = TweenSystem::Get().defaultEase;
    core->begin = std::move(begin);
    core->apply = std::move(apply);
    TweenSystem::Get().Add(core);
    return Tween(core);
}

namespace {
template <typename F> Tween& With(Tween& t, F&& f) {
    if (auto c = t.core(); c && !c->killed) f(*c);
    return t;
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    return With(*this, [&](TweenCore& c) { c.ease = ease; });
}
Tween& Tween::SetDelay(float seconds) {
    return With(*this, [&](TweenCore& c) {
        // Progress is measured as position minus delay, so a change after the start would make the
        // tween jump.
        if (!c.started) c.delay = std::max(0.0f, seconds);
    });
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    return With(*this, [&](TweenCore& c) {
        // Any negative count becomes -1 (endless), and 0 becomes 1.
        c.loops = loops < 0 ? -1 : std::max(1, loops);
        c.loopType = type;
    });
}
Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    return With(*this, [&](TweenCore& c) { c.ignoreTimeScale = ignore; });
}
Tween& Tween::SetTarget(const GameObject* target) {
    return With(*this, [&](TweenCore& c) {
        // Cleared first, so passing null unties the tween: a null key counts as alive.
        c.target = {};
        if (!target) return;
        c.target.key = target;
        c.target.owner = target;
        c.target.watch = target->aliveToken().Watch();
    });
}
Tween& Tween::SetTarget(const Component* target) {
    return With(*this, [&](TweenCore& c) {
        c.target = {};
        if (!target) return;
        c.target.key = target;
        c.target.owner = target->gameObject();
        c.target.watch = target->aliveToken().Watch();
    });
}
Tween& Tween::OnStart(std::function<void()> f) {
    return With(*this, [&](TweenCore& c) { c.onStart = std::move(f); });
}
Tween& Tween::OnUpdate(std::function<void()> f) {
    return With(*this, [&](TweenCore& c) { c.onUpdate = std::move(f); });
}
Tween& Tween::OnStepComplete(std::function<void()> f) {
    return With(*this, [&](TweenCore& c) { c.onStepComplete = std::move(f); });
}
Tween& Tween::OnComplete(std::function<void()> f) {
    return With(*this, [&](TweenCore& c) { c.onComplete = std::move(f); });
}
Tween& Tween::OnKill(std::function<void()> f) {
    return With(*this, [&](TweenCore& c) { c.onKill = std::move(f); });
}
Tween& Tween::Pause() {
    return With(*this, [&](TweenCore& c) { c.paused = true; });
}
Tween& Tween::Play() {
    return With(*this, [&](TweenCore& c) { c.paused = false; });
}

void Tween::Kill(bool complete) {
    if (auto c = core()) TweenSystem::Get().Kill(*c, complete);
}

bool Tween::IsActive() const {
    auto c = core();
    // TreeAlive is asked too, so a destroyed target reads as inactive at once, before the next
    // update marks the core killed.
    return c && !c->killed && TweenSystem::TreeAlive(*c);
}
bool Tween::IsPlaying() const {
    auto c = core();
    // IsActive comes first because it is false for a null c, which keeps c->paused from being
    // read.
    if (!IsActive() || c->paused) return false;
    auto parent = c->parent.lock();
    return !parent || !parent->paused;
}
float Tween::Duration() const {
    auto c = core();
    return c ? c->duration : 0.0f;
}
float Tween::Elapsed() const {
    auto c = core();
    // position counts the delay: at 2 with a delay of 0.5 this gives 1.5, and during the delay 0.
    return c ? static_cast<float>(std::max(0.0, c->position - c->delay)) : 0.0f;
}
int Tween::CompletedLoops() const {
    auto c = core();
    return c ? c->completedLoops : 0;
}

}  // namespace platform
