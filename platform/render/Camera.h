#pragma once
#include "platform/core/Vector3.h"
#include "platform/engine/Component.h"

namespace platform {

/// An orthographic camera looking along its object's forward axis (+z).
/// The view is 2 * orthographicSize world units high and aspect() times that wide.
/// Screen points are pixels of Screen (origin bottom-left); their z is the
/// distance along the camera's forward axis.
class Camera : public Component {
public:
    /// Tag that marks the main camera.
    static constexpr const char* kMainCameraTag = "MainCamera";

    /// Half the view height in world units.
    float orthographicSize = 5.0f;

    /// The first active, enabled camera tagged kMainCameraTag, else null.
    static Camera* main();

    /// Width over height of the screen (0 while the screen height is 0).
    float aspect() const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
};

}  // namespace platform
