#pragma once
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

class Graphic;

/// Root of a screen-space UI tree. Elements are laid out in canvas units at the
/// reference resolution and scaled to the Screen; the canvas covers the screen.
/// Only root canvases (no Canvas above them) order drawing; a Canvas further
/// down is laid out as a plain element.
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    /// Canvases draw in increasing order; the higher one is on top. Ties: scene order.
    int sortingOrder = 0;
    Vector2 referenceResolution{kReferenceWidth, kReferenceHeight};
    /// 0: scale to the width ratio, 1: to the height ratio, between: blended
    /// (geometric mean at 0.5).
    float matchWidthOrHeight = 0.5f;

    /// Screen pixels per canvas unit (1 when the screen matches the reference).
    float scaleFactor() const;
    /// The canvas's own rect in canvas units: (0, 0) to the screen size / scaleFactor.
    Rect canvasRect() const;
    /// True when no ancestor has a Canvas.
    bool isRootCanvas() const;

    /// Every active root canvas, in draw order (sortingOrder, then scene order).
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    /// Graphics that would draw, in draw order: canvases in draw order, within
    /// one depth first (parents before children, siblings in order). Skips
    /// inactive objects and disabled graphics.
    static std::vector<Graphic*> GraphicsInDrawOrder();
};

}  // namespace platform
