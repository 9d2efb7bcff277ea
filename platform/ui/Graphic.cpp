/*
 * Combines a graphic's own settings with the canvas groups that apply to it, at each call.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Color Graphic::finalColor() const {
    Color c = color;
    c.a *= CanvasGroup::AlphaAt(gameObject());
    return c;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    if (!CanvasGroup::BlocksRaycastsAt(gameObject())) return false;
    Rect r;
    // Without a root canvas there is no rect, so the element takes no hits.
    return RectTransform::TryWorldRectOf(gameObject(), &r) && r.Contains(screenPoint);
}

}  // namespace platform
