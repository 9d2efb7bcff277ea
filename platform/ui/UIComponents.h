#pragma once

namespace platform {

/// Registers the UI components (Canvas, RectTransform, Image, Text, CanvasGroup,
/// Button) with the component registry and the sprite asset kind with the asset
/// types, and installs the EventSystem into the frame loop. Safe to call more
/// than once.
void RegisterUIComponents();

}  // namespace platform
