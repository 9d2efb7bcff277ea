/*
 * Finds where a UI element lies by climbing to the root canvas and resolving each level on the way
 * back down. Layout handles the parent first, then derives the element's own space and rect from
 * it; rect() returns the local part, and the world variants map its corners to screen pixels.
 * Nothing is cached, so each call sees current values.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

namespace platform {
namespace {

/// Maps an element's local units (origin at its pivot) to screen pixels.
struct Space {
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};
    Vector2 Apply(Vector2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
};

bool IsRootCanvasObject(const GameObject* go) {
    Canvas* c = go->GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

/// The element's space and its rect in that space; false when no canvas is above.
bool Layout(const GameObject* go, Space& space, Rect& local) {
    // Ends the recursion. The root's origin is its lower-left corner, not a pivot.
    if (IsRootCanvasObject(go)) {
        Canvas* c = go->GetComponent<Canvas>();
        const float sf = c->scaleFactor();
        space = Space{{sf, sf}, {0, 0}};
        local = c->canvasRect();
        return true;
    }
    Transform* parent = go->transform()->parent();
    if (!parent) return false;
    Space ps;
    Rect pr;
    if (!Layout(parent->gameObject(), ps, pr)) return false;

    Vector2 pivotPos, size, pivot{0.5f, 0.5f};
    if (const RectTransform* rt = go->GetComponent<RectTransform>()) {
        // For a parent spanning x -100 to 100, anchors 0 and 1 with sizeDelta -20 give a width of
        // 180; with pivot 0.5 and no anchoredPosition the pivot lands at 0 and the local rect runs
        // from -90 to 90.
        const Vector2 a0{pr.x + rt->anchorMin.x * pr.width, pr.y + rt->anchorMin.y * pr.height};
        const Vector2 a1{pr.x + rt->anchorMax.x * pr.width, pr.y + rt->anchorMax.y * pr.height};
        size = (a1 - a0) + rt->sizeDelta;
        pivot = rt->pivot;
        pivotPos = Vector2{a0.x + (a1.x - a0.x) * pivot.x, a0.y + (a1.y - a0.y) * pivot.y} + rt->anchoredPosition;
    } else {
        // An element without a RectTransform takes its parent's size, centred.
        size = pr.size();
        pivotPos = pr.center();
    }
    const Vector3 s = go->transform()->localScale();
    space.scale = {ps.scale.x * s.x, ps.scale.y * s.y};
    // The pivot becomes the new origin, so localScale grows or shrinks the element around it.
    space.offset = ps.Apply(pivotPos);
    local = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    return true;
}

}  // namespace

Rect RectTransform::rect() const {
    Space s;
    Rect local;
    if (Layout(gameObject(), s, local)) return local;
    // With no root canvas to resolve anchors against, sizeDelta alone is the size.
    return Rect(-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y);
}

Rect RectTransform::WorldRect() const { return WorldRectOf(gameObject()); }

Rect RectTransform::WorldRectOf(const GameObject* go) {
    Rect r;
    TryWorldRectOf(go, &r);
    return r;
}

bool RectTransform::TryWorldRectOf(const GameObject* go, Rect* out) {
    Space s;
    Rect local;
    if (!go || !Layout(go, s, local)) return false;
    *out = Rect::FromMinMax(s.Apply(local.min()), s.Apply(local.max()));
    return true;
}

Canvas* RectTransform::CanvasOf(const GameObject* go) {
    Canvas* found = nullptr;
    // Keeps climbing after a match, so the outermost canvas wins.
    for (const GameObject* g = go; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr)
        if (Canvas* c = g->GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace platform
