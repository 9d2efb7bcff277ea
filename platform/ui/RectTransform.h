#pragma once
#include "platform/core/Vector2.h"
#include "platform/engine/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

class Canvas;

/// Where a UI element sits in its parent's rect. The anchors are fractions of
/// the parent rect; anchoredPosition places the pivot relative to the anchor
/// point (the anchors' rect at the pivot's fraction); sizeDelta is the size
/// beyond the anchors' rect. The object's Transform localScale (x, y) scales
/// the element and its children about the pivot; its localPosition and
/// rotation are not used by the layout.
///
/// An object without a RectTransform inside a canvas fills its parent's rect
/// (anchors 0..1, no offset) and still applies its localScale.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    /// The element's rect in its own units, relative to its pivot.
    Rect rect() const;
    /// The element's rect on screen, in pixels (origin bottom-left); an empty
    /// rect at the origin when the object is under no canvas.
    Rect WorldRect() const;

    /// On-screen rect of any object under a canvas (see the class comment).
    static Rect WorldRectOf(const GameObject* go);
    /// Same; false (out untouched) when the object is under no canvas.
    static bool TryWorldRectOf(const GameObject* go, Rect* out);
    /// The canvas the object is drawn by (nearest root canvas above or at it).
    static Canvas* CanvasOf(const GameObject* go);
};

}  // namespace platform
