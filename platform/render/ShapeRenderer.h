#pragma once
#include "platform/core/Color.h"
#include "platform/engine/Component.h"

namespace platform {

/// How the window draws an object that has colliders but no sprite: the flat
/// outline of each of its colliders, seen along the camera's view, filled with
/// `color`. Objects without one are drawn in the renderer's default colour;
/// disabling it hides the object's shapes.
class ShapeRenderer : public Component {
public:
    Color color = Color::white();
};

}  // namespace platform
