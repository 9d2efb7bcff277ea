/*
 * Binds the scene-data names of the camera and shape components to their types, with one named
 * field each, through the shared registry.
 */
#include "platform/render/RenderComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"

namespace platform {

void RegisterRenderComponents() {
    ComponentRegistry::Get().Register<Camera>("Camera").Field("orthographicSize", &Camera::orthographicSize);
    ComponentRegistry::Get().Register<ShapeRenderer>("ShapeRenderer").Field("color", &ShapeRenderer::color);
}

}  // namespace platform
