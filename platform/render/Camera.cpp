/*
 * Finds the main camera and converts between screen pixels and world points for an orthographic
 * view. The two conversions undo each other while the screen and the view have a size, and both
 * read the current Screen size and Transform, so results go stale when either changes.
 */
#include "platform/render/Camera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Screen.h"

namespace platform {

Camera* Camera::main() {
    for (Camera* c : GameObject::FindObjectsOfType<Camera>())
        if (c->enabled() && c->CompareTag(kMainCameraTag)) return c;
    return nullptr;
}

float Camera::aspect() const { return Screen::aspect(); }

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A zero-sized screen maps everything to the view centre rather than dividing by zero.
    const float fx = w > 0 ? screen.x / w - 0.5f : 0.0f;
    const float fy = h > 0 ? screen.y / h - 0.5f : 0.0f;
    // On an 800 x 600 screen with orthographicSize 5 the view is 10 high and 13.33 wide. Pixel
    // (600, 300) has fx 0.25 and fy 0, so it lies 3.33 units right of the centre.
    const float viewH = 2.0f * orthographicSize, viewW = viewH * aspect();
    const Transform* t = transform();
    return t->position() + t->right() * (fx * viewW) + t->up() * (fy * viewH) + t->forward() * screen.z;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float viewH = 2.0f * orthographicSize, viewW = viewH * aspect();
    const Transform* t = transform();
    const Vector3 d = world - t->position();
    const float lx = Vector3::Dot(d, t->right()), ly = Vector3::Dot(d, t->up()), lz = Vector3::Dot(d, t->forward());
    // The inverse: 3.33 / 13.33 + 0.5 is 0.75, times 800 gives pixel 600. A view without width
    // maps to the middle of the screen.
    const float sx = viewW != 0 ? (lx / viewW + 0.5f) * w : w * 0.5f;
    const float sy = viewH != 0 ? (ly / viewH + 0.5f) * h : h * 0.5f;
    return {sx, sy, lz};
}

}  // namespace platform
