/*
 * Turns the character's presses into growth of Target2, and time into its shrinking. A collision
 * starts a downward tween of Target whose completion calls Grow; leaving starts the upward tween
 * whose completion lets the next press count. Update works apart from the presses, taking one step
 * off Target2 whenever its timer runs out. The two sides meet only in Target2's scale.
 */
#include "game/play/Map28ButtonEvent.h"

#include <algorithm>
#include <string>

#include "game/play/LevelServices.h"
#include "game/play/PlayTexts.h"
#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collision.h"
#include "platform/tween/Tweens.h"

namespace game {

namespace {

bool IsCharacter(const platform::Collision& c) {
    return c.gameObject && c.gameObject->CompareTag(PlayTexts::kPlayerTag);
}

// Float steps of 0.02 do not land exactly on the rest size.
constexpr float kScaleTolerance = 1e-5f;

}  // namespace

// Contact alone grows nothing: the growth waits until Target has finished its 0.5 s way down.
void Map28ButtonEvent::OnCollisionEnter(const platform::Collision& collision) {
    if (!IsCharacter(collision)) return;
    if (!Target) {
        platform::Log::Warningf("Map28ButtonEvent on '{}' has no Target: the press is ignored", gameObject()->name());
        return;
    }
    // The callback runs later, so it holds a handle and tests it instead of relying on this still
    // existing.
    platform::Handle<Map28ButtonEvent> self(this);
    tweens.Add(platform::Tweens::LocalMoveY(Target.get(), kPressedHeight, kMoveSeconds)).OnComplete([self] {
        if (self) self->Grow();
    });
}

// The press becomes countable again when the rise ends, not at the moment the character leaves.
void Map28ButtonEvent::OnCollisionExit(const platform::Collision& collision) {
    if (!IsCharacter(collision) || !Target) return;
    platform::Handle<Map28ButtonEvent> self(this);
    tweens.Add(platform::Tweens::LocalMoveY(Target.get(), kReleasedHeight, kMoveSeconds)).OnComplete([self] {
        if (self) self->pressCounted = false;
    });
}

// Applies one growth step per counted press. From rest with no shrinking between, 23 presses reach
// the trap size: 0.09 + 23 * 0.02 = 0.55.
void Map28ButtonEvent::Grow() {
    if (pressCounted) return;
    if (platform::Transform* t = Target2.get()) {
        t->set_localScale(t->localScale() + platform::Vector3(kStep, kStep, kStep));
        if (t->localScale().x >= kTrapScaleX - kScaleTolerance) {
            t->gameObject()->set_tag(std::string(PlayTexts::kTrapTag));
            // The target has its own handle because it may be gone before the growth to full size
            // ends.
            platform::Handle<platform::GameObject> trap(t->gameObject());
            tweens.Add(platform::Tweens::Scale(t, 1.0f, kTrapGrowSeconds)).OnComplete([trap] {
                if (trap) trap->SetActive(false);
            });
        }
        ShowHop();
    } else {
        platform::Log::Warningf("Map28ButtonEvent on '{}' has no Target2 to grow", gameObject()->name());
    }
    // Set even without a Target2, so the warning above comes once per counted press.
    pressCounted = true;
}

// An empty hopSound turns off the squash as well as the sound. Otherwise the cap jumps to its
// squashed size and eases back, for example from 1 x 1 to 1.3 x 0.55 and back in 0.25 s.
void Map28ButtonEvent::ShowHop() {
    if (hopSound.empty()) return;
    LevelServices::PlayClip(hopSound);
    if (platform::Transform* cap = Target.get()) {
        // The rest size is taken once: a hop during the last squash must not squash the squashed cap.
        if (!capRestKnown) capRest = cap->localScale(), capRestKnown = true;
        const platform::Vector3 rest = capRest;
        cap->set_localScale({rest.x * kSquashWide, rest.y * kSquashFlat, rest.z});
        tweens.Add(platform::Tweens::Scale(cap, rest, kSquashSeconds));
    }
}

// Target2 must be set; Update checks it first. The largest axis decides, so one axis above rest is
// enough.
bool Map28ButtonEvent::AboveRest() const {
    platform::Vector3 s = Target2->localScale();
    return std::max({s.x, s.y, s.z}) > kRestScale + kScaleTolerance;
}

void Map28ButtonEvent::Update() {
    if (!Target2) {
        if (!warnedNoTarget2)
            platform::Log::Warningf("Map28ButtonEvent on '{}' has no Target2: nothing shrinks", gameObject()->name());
        warnedNoTarget2 = true;
        return;
    }
    // The timer stands still at rest and is not restarted by a growth, so a press during a running
    // countdown does not delay the next shrink.
    if (!shrinkBack || !AboveRest()) return;
    shrinkTimer -= platform::Time::deltaTime();
    if (shrinkTimer > 0) return;
    // Shrink each axis that is above rest, stopping there: a size that misses the
    // rest value by rounding would otherwise keep shrinking through zero.
    platform::Vector3 s = Target2->localScale();
    // 0.13 becomes 0.11, while 0.10 stops at 0.09 instead of going on to 0.08.
    for (float* axis : {&s.x, &s.y, &s.z})
        if (*axis > kRestScale) *axis = std::max(*axis - kStep, kRestScale);
    Target2->set_localScale(s);
    shrinkTimer = kShrinkPeriod;
}

// Ends the tweens this component started, as their callbacks have nothing left to update.
void Map28ButtonEvent::OnDestroy() { tweens.KillAll(); }

void Map28ButtonEvent::Register() {
    platform::ComponentRegistry::Get()
        .Register<Map28ButtonEvent>("Map28ButtonEvent")
        .Field("Target", &Map28ButtonEvent::Target)
        .Field("Target2", &Map28ButtonEvent::Target2)
        .Field("shrinkBack", &Map28ButtonEvent::shrinkBack)
        .Field("hopSound", &Map28ButtonEvent::hopSound);
}

}  // namespace game
