#pragma once

namespace platform {

/// Registers the render components (Camera, ShapeRenderer) with the component registry, so
/// scene data can make them. Safe to call more than once.
void RegisterRenderComponents();

}  // namespace platform
