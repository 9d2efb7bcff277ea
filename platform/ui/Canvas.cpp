/*
 * Works out how canvas units map to screen pixels and in which order graphics draw. scaleFactor
 * reads the Screen at each call, and canvasRect divides by it. For drawing, enabled root canvases
 * are sorted and their trees walked into one list, which EventSystem reads backwards to find the
 * topmost hit.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"

namespace platform {
namespace {

// An inactive object cuts off its whole subtree, while a disabled graphic drops only itself and
// its children are still visited.
void CollectGraphics(const GameObject* go, std::vector<Graphic*>& out) {
    if (!go->activeInHierarchy()) return;
    for (Graphic* g : go->GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (Transform* child : go->transform()->children()) CollectGraphics(child->gameObject(), out);
}

}  // namespace

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blend in log space so that 0.5 halves the difference of the two ratios evenly.
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A 2160 x 1920 screen on a 1080 x 1920 reference gives logs 1 and 0, so a match of 0.5 yields
    // 2^0.5, about 1.41.
    const float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * m);
}

Rect Canvas::canvasRect() const {
    const float sf = scaleFactor();
    return {0, 0, static_cast<float>(Screen::width()) / sf, static_cast<float>(Screen::height()) / sf};
}

bool Canvas::isRootCanvas() const {
    for (Transform* p = transform()->parent(); p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    for (Canvas* c : GameObject::FindObjectsOfType<Canvas>())
        if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() {
    std::vector<Graphic*> out;
    for (Canvas* c : RootCanvasesInDrawOrder()) CollectGraphics(c->gameObject(), out);
    return out;
}

}  // namespace platform
