#pragma once
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/engine/Component.h"
#include "platform/ui/Sprite.h"

namespace platform {

/// A picture in the world: a `size` rectangle in the object's local x-y plane,
/// centred on `offset`, showing `sprite` tinted by `color` (a flat rectangle
/// without a sprite). The object's rotation and scale apply, so a mirrored
/// parent mirrors the picture. Drawn among the collider shapes by depth; an
/// object with an enabled sprite renderer draws no collider shape of its own.
class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    /// World units before the object's scale.
    Vector2 size{1, 1};
    Vector2 offset{0, 0};
    /// Repeat the picture every `tile` local units along each side (walls,
    /// floors); 0 stretches it over the whole rectangle.
    float tile = 0;
    /// Added to the depth for drawing order only: negative comes forward.
    float depthOffset = 0;
};

}  // namespace platform
