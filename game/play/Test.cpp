/*
 * Turns a rigid body that enters this trigger so that its up axis points along the trigger's
 * forward axis.
 */
#include "game/play/Test.h"

#include <algorithm>
#include <cmath>

#include "game/play/GimmickTexts.h"
#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using platform::Vector3;

float Test::AngleBetween(const Vector3& a, const Vector3& b) {
    // A vector of almost no length counts as angle 0, which avoids a division by zero and makes
    // FlipDirection do nothing. The clamp stops rounding just past 1 from making acos return NaN.
    // Perpendicular vectors give a cosine of 0, hence 90 degrees.
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (d < 1e-15f) return 0.0f;
    float c = std::clamp(Vector3::Dot(a, b) / d, -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
}

void Test::FlipDirection(const Vector3& newUpDirection, platform::Transform* tr) {
    if (!tr) return;
    Vector3 up = tr->up();
    if (AngleBetween(up, newUpDirection) < 0.0001f) return;
    // FromToRotation picks a perpendicular axis for opposite directions, so a
    // body turned onto exactly the other way gets a half turn, never NaN.
    platform::Quaternion turn = platform::Quaternion::FromToRotation(up, newUpDirection);
    // Multiplying from the left applies the turn in world space on top of the present rotation.
    tr->set_rotation(turn * tr->rotation());
}

void Test::OnTriggerEnter(platform::Collider& other) {
    // Uses the body the collider belongs to, so a child collider turns the whole object; colliders
    // without a body are ignored.
    platform::Rigidbody* body = other.attachedRigidbody();
    if (!body) return;
    FlipDirection(transform()->forward(), body->transform());
    platform::Log::Infof(GimmickTexts::kFlipLog, body->gameObject()->name());
}

void Test::Register() { platform::ComponentRegistry::Get().Register<Test>("Test"); }

}  // namespace game
