/*
 * Moves and turns the object by per-second rates scaled with the frame's delta, then checks two
 * optional timers against game time: a repeating log and a single quit.
 */
#include "app/DemoMotion.h"

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace game {

using namespace platform;

void DemoMotion::Update() {
    float dt = Time::deltaTime();
    transform()->Translate(velocity * dt, Transform::Space::World);
    transform()->Rotate(spin * dt);
    // The tolerance keeps rounding in the summed time from delaying a line by a frame; nextLog_
    // starts at 0, so the first update logs.
    if (logEvery > 0 && Time::time() + 1e-6 >= nextLog_) {
        nextLog_ = Time::time() + logEvery;
        Vector3 p = transform()->position();
        Vector3 e = transform()->eulerAngles();
        Log::Infof("{} at ({:.2f}, {:.2f}, {:.2f}) facing {:.0f} deg", gameObject()->name(), p.x, p.y, p.z, e.y);
    }
    if (quitAfter > 0 && Time::time() + 1e-6 >= quitAfter) {
        Log::Infof("{}: {} s of game time passed, quitting", gameObject()->name(), quitAfter);
        // Cleared so that a later update does not request the quit again.
        quitAfter = 0;
        Application::Quit(0);
    }
}

void DemoMotion::Register() {
    ComponentRegistry::Get()
        .Register<DemoMotion>("DemoMotion")
        .Field("velocity", &DemoMotion::velocity)
        .Field("spin", &DemoMotion::spin)
        .Field("logEvery", &DemoMotion::logEvery)
        .Field("quitAfter", &DemoMotion::quitAfter);
}

}  // namespace game
