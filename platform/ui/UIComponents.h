#pragma once

namespace platform {

/// Registers the UI components (Canvas, RectTransform, Image, Text, CanvasGroup,
/// Button) with the component registry and the sprite asset kind with the asset
/// types. Safe to call more than once. The EventSystem itself is the frame's
/// Pointer slot (PlatformSystems).
void RegisterUIComponents();

}  // namespace platform
