#include "platform/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/ColliderOutline.h"
#include "platform/render/Screen.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
Color Tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Screen rects have their origin bottom-left; the render target's is top-left.
Rect ToTarget(const Rect& r) { return {r.x, static_cast<float>(Screen::height()) - r.y - r.height, r.width, r.height}; }

}  // namespace

void Renderer::DrawFrame() {
    const SDL_Color bg = ToSdl(background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawWorld();
    DrawUI();
}

void Renderer::FillConvex(const std::vector<Vector2>& points, Color color) {
    if (points.size() < 3 || color.a <= 0) return;
    const SDL_Color c = ToSdl(color);
    const float h = static_cast<float>(Screen::height());
    std::vector<SDL_Vertex> verts;
    verts.reserve(points.size());
    for (Vector2 p : points) verts.push_back(SDL_Vertex{SDL_FPoint{p.x, h - p.y}, c, SDL_FPoint{0, 0}});
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Renderer::DrawWorld() {
    Camera* camera = Camera::main();
    if (!camera) return;
    struct Shape {
        float depth;
        std::vector<Vector2> outline;
        Color color;
    };
    std::vector<Shape> shapes;
    const Vector3 eye = camera->transform()->position(), forward = camera->transform()->forward();
    for (Collider* c : GameObject::FindObjectsOfType<Collider>()) {
        if (!c->enabled()) continue;
        Color color = defaultShapeColor;
        if (auto* sr = c->GetComponent<ShapeRenderer>()) {
            if (!sr->enabled()) continue;
            color = sr->color;
        }
        if (color.a <= 0) continue;
        const float depth = Vector3::Dot(c->transform()->TransformPoint(c->center) - eye, forward);
        shapes.push_back({depth, ColliderOutline::Project(*c, *camera), color});
    }
    // Painter's order: the farthest first, scene order among equals.
    std::stable_sort(shapes.begin(), shapes.end(), [](const Shape& a, const Shape& b) { return a.depth > b.depth; });
    for (const Shape& s : shapes) FillConvex(s.outline, s.color);
}

void Renderer::DrawUI() {
    for (Graphic* g : Canvas::GraphicsInDrawOrder()) {
        Rect r;
        if (!RectTransform::TryWorldRectOf(g->gameObject(), &r) || r.width <= 0 || r.height <= 0) continue;
        const Color color = g->finalColor();
        if (color.a <= 0) continue;
        if (auto* image = dynamic_cast<Image*>(g)) {
            const Color c = image->sprite ? Tint(color, image->sprite->color) : color;
            if (c.a <= 0) continue;
            const SDL_Color sc = ToSdl(c);
            const Rect t = ToTarget(image->FilledRect(r));
            const SDL_FRect fr{t.x, t.y, t.width, t.height};
            SDL_SetRenderDrawColor(renderer_, sc.r, sc.g, sc.b, sc.a);
            SDL_RenderFillRectF(renderer_, &fr);
        } else if (auto* text = dynamic_cast<Text*>(g); text && text_) {
            const Canvas* canvas = RectTransform::CanvasOf(g->gameObject());
            const float scale = canvas ? canvas->scaleFactor() : 1.0f;
            const int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * scale));
            text_->Draw(text->text, px, text->alignment, ToTarget(r), color);
        }
    }
}

}  // namespace platform
