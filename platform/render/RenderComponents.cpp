#include "platform/render/RenderComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Camera.h"

namespace platform {

void RegisterRenderComponents() {
    ComponentRegistry::Get().Register<Camera>("Camera").Field("orthographicSize", &Camera::orthographicSize);
}

}  // namespace platform
