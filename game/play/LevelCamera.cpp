#include "game/play/LevelCamera.h"

#include <algorithm>

#include "game/play/GameManager.h"
#include "game/play/Map.h"
#include "game/state/GameSet.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace game {

LevelCamera::Frame LevelCamera::FrameBand(float bottom, float top, float baseSize, float screenH, float stripPx,
                                          float barPx) {
    Frame f{baseSize, (bottom + top) * 0.5f};
    const float band = screenH - stripPx - barPx;
    if (!(screenH > 0) || !(band > 0) || !(top > bottom)) return f;
    // Pixels per unit are screenH / (2 size); the band must hold top - bottom.
    f.size = std::max(baseSize, (top - bottom) * screenH / (2.0f * band));
    // The band's bottom sits on the strip: a short level keeps its floor just
    // above the buttons and the rest of the view above it, not a void below.
    const float pixelsPerUnit = screenH / (2.0f * f.size);
    f.centreY = bottom - (stripPx - screenH * 0.5f) / pixelsPerUnit;
    return f;
}

void LevelCamera::LateUpdate() {
    GameManager* gm = GameSet::instance().gameManager.get();
    platform::Camera* camera = gm ? gm->ca : nullptr;
    Map* map = gm ? gm->map : nullptr;
    const LevelView* view = map ? map->GetComponent<LevelView>() : nullptr;
    const int h = platform::Screen::height();
    if (!camera || !view || h <= 0) return;
    const float k = static_cast<float>(h) / 1920.0f;
    const float y = map->transform()->position().y;
    const Frame f = FrameBand(y + view->bottom, y + view->top, camera->orthographicSize, static_cast<float>(h),
                              stripHeight * k, barHeight * k);
    camera->orthographicSize = f.size;
    platform::Vector3 p = camera->transform()->position();
    p.y = f.centreY;
    camera->transform()->set_position(p);
}

void LevelView::Register() {
    platform::ComponentRegistry::Get()
        .Register<LevelView>("LevelView")
        .Field("bottom", &LevelView::bottom)
        .Field("top", &LevelView::top);
}

void LevelCamera::Register() {
    platform::ComponentRegistry::Get()
        .Register<LevelCamera>("LevelCamera")
        .Field("barHeight", &LevelCamera::barHeight)
        .Field("stripHeight", &LevelCamera::stripHeight);
}

}  // namespace game
