#pragma once
#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/engine/Component.h"

namespace platform {

/// Base of UI elements that draw: a colour, and whether the element takes
/// pointer hits (raycastTarget).
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    /// Colour with its alpha multiplied by the canvas groups above.
    Color finalColor() const;
    /// True when the element would take a pointer at this screen point: a raycast
    /// target, active and enabled, not under a group that stops blocking raycasts,
    /// and the point inside its on-screen rect.
    bool Raycast(Vector2 screenPoint) const;
};

}  // namespace platform
