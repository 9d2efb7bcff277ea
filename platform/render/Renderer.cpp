/*
 * Draws a frame with SDL in two passes: world sprites and collider shapes sorted far to near, then
 * the UI in canvas order on top. Pictures are decoded into textures_, laid out as quads and sent
 * through Mesh, which prefers plain copies and takes pre-scaled pictures from scaled_. Those
 * copies are keyed by the source texture's address, so scaled_ is cleared before a source texture
 * is destroyed. EndFrame belongs after a frame's drawing: it drops copies the frame did not use
 * and textures whose PNG bytes are gone.
 */
#include "platform/render/Renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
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
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Cells of one tiled picture past this are drawn stretched instead (a runaway size must not stall a frame).
constexpr int kMaxTiles = 4096;

// Clamping comes first, so colours out of range saturate instead of wrapping: 0.5 gives 127.5 and
// so 128, 1.7 gives 255.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
Color Tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The element's own scale under its canvas (a panel's open animation scales
// its content): what it draws shrinks as a whole by this.
float LocalScaleOf(const GameObject* go) {
    float k = 1.0f;
    for (const GameObject* g = go; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr) {
        if (const Canvas* c = g->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
        const Vector3 s = g->transform()->localScale();
        // One number serves both axes, so the smaller wins and mirroring is ignored: (0.5, 0.8)
        // under a parent at (0.5, 0.5) gives 0.25.
        k *= std::min(std::fabs(s.x), std::fabs(s.y));
    }
    return k;
}

// Screen rects have their origin bottom-left; the render target's is top-left.
Rect ToTarget(const Rect& r) { return {r.x, static_cast<float>(Screen::height()) - r.y - r.height, r.width, r.height}; }

}  // namespace

// Returns a copy of the `src` part already scaled to its output size, making it on first use, or
// `t` itself when a copy would not pay or cannot be made. `srcOut` is written only along with a
// copy, so the caller sets it to `src` beforehand. The copy stays owned here.
SDL_Texture* ScaledPictures::Get(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, SDL_Rect* srcOut) {
    // Truncated as the software renderer truncates its output rects, so the copy is exactly 1:1.
    const int w = static_cast<int>(dst.w * outputScale), h = static_cast<int>(dst.h * outputScale);
    // Small or unscaled copies are cheap as they are; huge ones are not worth the memory.
    if (w <= 0 || h <= 0 || w * h < kMinPixels || w > 4096 || h > 4096 || (w == src.w && h == src.h)) return t;
    // The size is part of the key, so a picture that changes size every frame gets a new copy each
    // time.
    const Key key{t, src.x, src.y, src.w, src.h, w, h};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!made) return t;
        // This happens in the middle of a frame, so the current target and the picture's blend
        // mode and tint are saved and put back below; later quads of the same mesh may still draw
        // `t` with that tint.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(t, &mode);
        Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
        SDL_GetTextureColorMod(t, &cr, &cg, &cb);
        SDL_GetTextureAlphaMod(t, &ca);
        SDL_SetRenderTarget(renderer_, made);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        // Copied as it is (alpha kept, untinted); the tint applies when it is drawn.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_RenderCopy(renderer_, t, &src, nullptr);
        SDL_SetTextureBlendMode(t, mode);
        SDL_SetTextureColorMod(t, cr, cg, cb);
        SDL_SetTextureAlphaMod(t, ca);
        SDL_SetRenderTarget(renderer_, previous);
        // Taken over from the source, so the copy of an opaque picture is drawn without blending
        // too.
        SDL_SetTextureBlendMode(made, mode);
        it = entries_.emplace(key, Entry{made, 0}).first;
    }
    it->second.lastUsed = frame_;
    *srcOut = SDL_Rect{0, 0, w, h};
    return it->second.texture;
}

// A copy last used in frame 7 survives the end of frame 7; if frame 8 does not ask for it, 7 < 8
// removes it.
void ScaledPictures::EndFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

// A new texture may get the address of a destroyed one, and a key left behind would then return
// the old picture.
void ScaledPictures::Clear() {
    for (auto& [k, e] : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
}

namespace {

// The software renderer truncates a copy's corner and its size apart, so two
// pictures meeting at a fractional edge leave a 1-px gap (or overlap) between
// them. Every edge is cut at a whole output pixel instead, the same pixel for
// both neighbours; the nudge keeps the renderer's own truncation (or rounding)
// on that pixel.
SDL_FRect SnappedRect(float x0, float y0, float x1, float y1, float scale) {
    constexpr float kNudge = 0.05f;
    // At scale 1, a picture from 10.4 to 20.5 is cut at 10 and 21, and a neighbour starting at
    // 20.5 starts at 21 as well.
    const float l = std::round(x0 * scale), r = std::round(x1 * scale);
    const float t = std::round(y0 * scale), b = std::round(y1 * scale);
    // A piece that rounds to no pixels gets zero size, and Mesh::Draw skips it: 10.1 to 10.4 is
    // cut at 10 on both sides.
    if (r <= l || b <= t) return {x0, y0, 0, 0};
    return {(l + kNudge) / scale, (t + kNudge) / scale, (r - l + kNudge) / scale, (b - t + kNudge) / scale};
}

/// Triangles of textured or flat quads, drawn in one call.
struct Mesh {
    // Four vertices per quad. A textured Draw takes its tint for the copies from the first vertex,
    // so one mesh holds quads of a single picture and colour.
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    /// Corners counter-clockwise from bottom-left, target coordinates; uv likewise.
    void Quad(const SDL_FPoint p[4], const SDL_FPoint uv[4], SDL_Color c) {
        const int base = static_cast<int>(verts.size());
        for (int i = 0; i < 4; ++i) verts.push_back(SDL_Vertex{p[i], c, uv[i]});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    /// Axis-aligned quads of a picture go through the renderer's copy (a blit
    /// in software, several times cheaper than textured triangles); the rest,
    /// and flat quads, as triangles.
    void Draw(SDL_Renderer* r, SDL_Texture* t, int tw, int th, ScaledPictures* scaled) const {
        if (indices.empty()) return;
        if (!t) {
            SDL_RenderGeometry(r, nullptr, verts.data(), static_cast<int>(verts.size()), indices.data(),
                               static_cast<int>(indices.size()));
            return;
        }
        // Quads that are not axis-aligned, such as those of a rotated sprite, collect here with
        // indices of their own, as the copied quads are left out.
        std::vector<SDL_Vertex> restV;
        std::vector<int> restI;
        const SDL_Color c = verts[0].color;
        // Copies take their tint from the texture, not from vertices. The texture is shared by
        // everything showing this picture, so the tint is set anew on each Draw.
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        for (std::size_t q = 0; q + 3 < verts.size(); q += 4) {
            const SDL_Vertex* v = &verts[q];
            const bool aligned = Same(v[0].position.y, v[1].position.y) && Same(v[2].position.y, v[3].position.y) &&
                                 Same(v[0].position.x, v[3].position.x) && Same(v[1].position.x, v[2].position.x);
            if (aligned) {
                // Corners run bottom-left, bottom-right, top-right, top-left in the picture.
                float x0 = v[3].position.x, y0 = v[3].position.y, x1 = v[1].position.x, y1 = v[1].position.y;
                // In a mirrored quad the picture's top-left corner lies right of or below its
                // bottom-right one. Swapping gives the positive size a copy needs, and the flip
                // keeps the mirroring.
                int flip = SDL_FLIP_NONE;
                if (x1 < x0) std::swap(x0, x1), flip |= SDL_FLIP_HORIZONTAL;
                if (y1 < y0) std::swap(y0, y1), flip |= SDL_FLIP_VERTICAL;
                const float u0 = std::min(v[3].tex_coord.x, v[1].tex_coord.x), u1 = std::max(v[3].tex_coord.x, v[1].tex_coord.x);
                const float w0 = std::min(v[3].tex_coord.y, v[1].tex_coord.y), w1 = std::max(v[3].tex_coord.y, v[1].tex_coord.y);
                // Fractions become picture pixels: u from 0.25 to 0.75 of a 64-pixel width is 32
                // pixels starting at 16. At least one pixel is kept, so a very thin cell still has
                // something to show.
                const SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))),
                                   static_cast<int>(std::lround(w0 * static_cast<float>(th))),
                                   std::max(1, static_cast<int>(std::lround((u1 - u0) * static_cast<float>(tw)))),
                                   std::max(1, static_cast<int>(std::lround((w1 - w0) * static_cast<float>(th))))};
                const SDL_FRect dst = SnappedRect(x0, y0, x1, y1, scaled ? scaled->outputScale : 1.0f);
                if (dst.w > 0 && dst.h > 0) {
                    SDL_Rect cachedSrc = src;
                    SDL_Texture* pic = scaled ? scaled->Get(t, src, dst, &cachedSrc) : t;
                    // The copy was made untinted and is a texture of its own, so the tint set on
                    // `t` does not reach it.
                    if (pic != t) {
                        SDL_SetTextureColorMod(pic, c.r, c.g, c.b);
                        SDL_SetTextureAlphaMod(pic, c.a);
                    }
                    // The plain copy: the software renderer's flipping copy goes through a slow general path.
                    if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(r, pic, &cachedSrc, &dst);
                    else SDL_RenderCopyExF(r, pic, &cachedSrc, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
                }
                continue;
            }
            const int base = static_cast<int>(restV.size());
            restV.insert(restV.end(), v, v + 4);
            restI.insert(restI.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        if (!restI.empty())
            SDL_RenderGeometry(r, t, restV.data(), static_cast<int>(restV.size()), restI.data(),
                               static_cast<int>(restI.size()));
    }
    // Transforms leave small rounding differences between corners that should line up; an exact
    // test would send such quads down the slower triangle path.
    static bool Same(float a, float b) { return std::fabs(a - b) < 0.01f; }
};

// One thing to paint in the world pass. Exactly one of the two pointers is set, and both are
// borrowed from the scene for the length of DrawWorld.
struct WorldItem {
    // Distance along the camera's forward direction, plus a sprite's depthOffset; larger is
    // painted earlier.
    float depth = 0;
    const Collider* collider = nullptr;  // a flat shape, or else
    const SpriteRenderer* sprite = nullptr;
    Color color;
};

// Splits [from, to] into cells of `tile`, full cells first from `from`; fills the cell edges.
std::vector<float> Cuts(float from, float to, float tile) {
    // Works upwards and downwards; a tile of zero leaves the whole span as one cell.
    std::vector<float> cuts{from};
    const float dir = to >= from ? 1.0f : -1.0f;
    if (tile > 0) {
        // A cut within a thousandth of a tile of the end is left out, or rounding could add a
        // sliver. From 0 to 2.5 with tile 1 gives 0, 1, 2, 2.5; from 2 down to 0 gives 2, 1, 0.
        for (float at = from + dir * tile; (to - at) * dir > tile * 1e-3f; at += dir * tile) cuts.push_back(at);
    }
    cuts.push_back(to);
    return cuts;
}

}  // namespace

// Must run while the SDL renderer still exists, because destroying that frees its textures as
// well.
Renderer::~Renderer() {
    scaled_.Clear();
    for (auto& [key, d] : textures_)
        if (d.texture) SDL_DestroyTexture(d.texture);
}

// Decodes the sprite's PNG on first use and returns the texture, which stays owned by textures_.
// The result is null without a PNG, with the sizes left unwritten, or when decoding failed;
// callers then draw a flat colour.
SDL_Texture* Renderer::TextureOf(const Sprite& sprite, int* w, int* h) {
    if (!sprite.png) return nullptr;
    auto it = textures_.find(sprite.png.get());
    // Keys are plain addresses of PNG data, which can be reused for another picture once the first
    // is freed. The entry holds its data weakly, so an expired one shows that the texture belongs
    // to the earlier picture.
    if (it == textures_.end() || it->second.bytes.expired()) {
        if (it != textures_.end() && it->second.texture) {
            scaled_.Clear();
            SDL_DestroyTexture(it->second.texture);
        }
        Decoded d;
        d.bytes = sprite.png;
        SDL_RWops* rw = SDL_RWFromConstMem(sprite.png->data(), static_cast<int>(sprite.png->size()));
        SDL_Surface* surface = rw ? IMG_LoadPNG_RW(rw) : nullptr;
        // IMG_LoadPNG_RW leaves the stream open, whether it succeeds or not.
        if (rw) SDL_RWclose(rw);
        bool opaque = false;
        // Only 32-bit surfaces with an alpha mask are scanned; other formats count as not opaque
        // and are blended.
        if (surface && surface->format->BytesPerPixel == 4 && surface->format->Amask && SDL_LockSurface(surface) == 0) {
            // Pictures without a see-through pixel are copied without blending, much cheaper in software.
            opaque = true;
            const auto* px = static_cast<const Uint32*>(surface->pixels);
            const Uint32 amask = surface->format->Amask;
            for (int y = 0; y < surface->h && opaque; ++y) {
                // Rows are stepped by the pitch in bytes, which can be more than the width times
                // four.
                const Uint32* row = reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(px) + y * surface->pitch);
                for (int x = 0; x < surface->w; ++x)
                    if ((row[x] & amask) != amask) {
                        opaque = false;
                        break;
                    }
            }
            SDL_UnlockSurface(surface);
        }
        if (surface) {
            d.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            d.width = surface->w;
            d.height = surface->h;
            SDL_FreeSurface(surface);
        }
        if (d.texture) {
            SDL_SetTextureBlendMode(d.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            d.opaque = opaque;
            SDL_SetTextureScaleMode(d.texture, SDL_ScaleModeLinear);
        } else {
            // Kept as a failed entry so the message comes once per picture, not per frame.
            Log::Warningf("picture '{}' could not be decoded ({}); drawn as its flat colour", sprite.name(),
                          IMG_GetError());
        }
        it = textures_.insert_or_assign(sprite.png.get(), d).first;
    }
    if (w) *w = it->second.width;
    if (h) *h = it->second.height;
    return it->second.texture;
}

// Copies are sized in output pixels, so none fits after a change. A scale of zero or less becomes
// 1, as SnappedRect divides by it.
void Renderer::set_outputScale(float scale) {
    if (scale != scaled_.outputScale) scaled_.Clear();
    scaled_.outputScale = scale > 0 ? scale : 1.0f;
}

void Renderer::EndFrame() {
    scaled_.EndFrame();
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.bytes.expired()) {
            scaled_.Clear();  // its copies are keyed by the texture about to go
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Presenting the picture and calling EndFrame are left to the caller.
void Renderer::DrawFrame() {
    // Clear covers the window's bars too; the fill covers only the screen's viewport.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Color bg = ToSdl(background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, nullptr);
    // For flat fills and shapes with partial alpha; textured draws follow the texture's own mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    DrawWorld();
    DrawUI();
}

// `points` run in order around a convex outline, in screen pixels with y up. A fan from the first
// covers it: five points give triangles 0-1-2, 0-2-3 and 0-3-4. On a hollow outline the fan would
// spill outside.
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

// Gathers what is visible into one list, sorts it by depth and paints it. Each item has a single
// depth, so two that cross are still drawn one wholly over the other. Without a main camera only
// the background and UI appear.
void Renderer::DrawWorld() {
    Camera* camera = Camera::main();
    if (!camera) return;
    std::vector<WorldItem> items;
    const Vector3 eye = camera->transform()->position(), forward = camera->transform()->forward();
    for (SpriteRenderer* s : GameObject::FindObjectsOfType<SpriteRenderer>()) {
        if (!s->enabled()) continue;
        const Color color = s->sprite ? Tint(s->color, s->sprite->color) : s->color;
        if (color.a <= 0) continue;
        const Vector3 centre = s->transform()->TransformPoint(Vector3(s->offset.x, s->offset.y, 0));
        items.push_back({Vector3::Dot(centre - eye, forward) + s->depthOffset, nullptr, s, color});
    }
    for (Collider* c : GameObject::FindObjectsOfType<Collider>()) {
        if (!c->enabled()) continue;
        // An enabled picture stands in for the shape even when its alpha is zero, so a transparent
        // sprite hides its collider too.
        if (auto* pictured = c->GetComponent<SpriteRenderer>(); pictured && pictured->enabled()) continue;
        Color color = defaultShapeColor;
        // A ShapeRenderer is optional: without one the shape has the default colour, and a
        // disabled one hides it.
        if (auto* sr = c->GetComponent<ShapeRenderer>()) {
            if (!sr->enabled()) continue;
            color = sr->color;
        }
        if (color.a <= 0) continue;
        const float depth = Vector3::Dot(c->transform()->TransformPoint(c->center) - eye, forward);
        // Colliders join after the sprites, so at equal depth the stable sort paints the shape
        // over the picture.
        items.push_back({depth, c, nullptr, color});
    }
    // Painter's order: the farthest first, scene order among equals.
    std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) { return a.depth > b.depth; });
    const float screenH = static_cast<float>(Screen::height());
    for (const WorldItem& item : items) {
        if (item.collider) {
            FillConvex(ColliderOutline::Project(*item.collider, *camera), item.color);
            continue;
        }
        const SpriteRenderer& s = *item.sprite;
        int tw = 0, th = 0;
        SDL_Texture* texture = s.sprite ? TextureOf(*s.sprite, &tw, &th) : nullptr;
        const float left = s.offset.x - s.size.x * 0.5f, right = s.offset.x + s.size.x * 0.5f;
        const float bottom = s.offset.y - s.size.y * 0.5f, top = s.offset.y + s.size.y * 0.5f;
        float tile = texture ? s.tile : 0.0f;
        // The count allows one partial cell each way: 63 by 63 tiles count as 64 * 64 = 4096 and
        // stay tiled, 64 by 64 count as 4225 and become one stretched quad.
        if (tile > 0 && (std::fabs(s.size.x) / tile + 1) * (std::fabs(s.size.y) / tile + 1) > kMaxTiles) tile = 0;
        // Rows from the top, columns from the left: the partial cells sit at the bottom and right.
        const std::vector<float> xs = Cuts(left, right, tile), ys = Cuts(top, bottom, tile);
        // Each corner passes through the sprite's transform and the camera on its own, so a
        // rotated sprite gives tilted quads, which Mesh draws as triangles.
        auto toTarget = [&](float x, float y) {
            const Vector3 p = camera->WorldToScreenPoint(s.transform()->TransformPoint(Vector3(x, y, 0)));
            return SDL_FPoint{p.x, screenH - p.y};
        };
        Mesh mesh;
        const SDL_Color c = ToSdl(item.color);
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            // A partial cell shows part of the picture at normal scale: a cell 0.5 high with tile
            // 2 takes its top quarter.
            const float vBottom = tile > 0 ? (ys[j] - ys[j + 1]) / tile : 1.0f;
            for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
                const float uRight = tile > 0 ? (xs[i + 1] - xs[i]) / tile : 1.0f;
                const SDL_FPoint p[4] = {toTarget(xs[i], ys[j + 1]), toTarget(xs[i + 1], ys[j + 1]),
                                         toTarget(xs[i + 1], ys[j]), toTarget(xs[i], ys[j])};
                const SDL_FPoint uv[4] = {{0, vBottom}, {uRight, vBottom}, {uRight, 0}, {0, 0}};
                mesh.Quad(p, uv, c);
            }
        }
        mesh.Draw(renderer_, texture, tw, th, &scaled_);
    }
}

void Renderer::DrawUI() {
    for (Graphic* g : Canvas::GraphicsInDrawOrder()) {
        Rect r;
        if (!RectTransform::TryWorldRectOf(g->gameObject(), &r) || r.width <= 0 || r.height <= 0) continue;
        const Color color = g->finalColor();
        if (color.a <= 0) continue;
        if (auto* image = dynamic_cast<Image*>(g)) {
            const Color tinted = image->sprite ? Tint(color, image->sprite->color) : color;
            // The sprite's own alpha can hide an image whose element colour is visible.
            if (tinted.a <= 0) continue;
            const SDL_Color sc = ToSdl(tinted);
            const Rect t = ToTarget(image->FilledRect(r));
            int tw = 0, th = 0;
            SDL_Texture* texture = image->sprite ? TextureOf(*image->sprite, &tw, &th) : nullptr;
            if (!texture) {
                const SDL_FRect fr = SnappedRect(t.x, t.y, t.x + t.width, t.y + t.height, scaled_.outputScale);
                SDL_SetRenderDrawColor(renderer_, sc.r, sc.g, sc.b, sc.a);
                SDL_RenderFillRectF(renderer_, &fr);
                continue;
            }
            // Nine cells: the borders keep their size in canvas units, the middle stretches.
            const Sprite& sp = *image->sprite;
            const Canvas* canvas = RectTransform::CanvasOf(g->gameObject());
            const float scale = (canvas ? canvas->scaleFactor() : 1.0f) * LocalScaleOf(g->gameObject());
            const float fill = image->fillAmount;
            // Borders are kept in picture pixels, in the order left, bottom, right, top.
            float bl = sp.border[0] * scale, bb = sp.border[1] * scale, br = sp.border[2] * scale, bt = sp.border[3] * scale;
            const float fullW = r.width, fullH = r.height;
            // Side borders too wide for the element shrink by one factor until they meet: two of
            // 30 in a width of 40 get k = 2/3 and become 20 each, leaving the middle no width.
            if (bl + br > fullW) {
                const float k = fullW / (bl + br);
                bl *= k, br *= k;
            }
            if (bb + bt > fullH) {
                const float k = fullH / (bb + bt);
                bb *= k, bt *= k;
            }
            const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
            // Laid out from the full width, so the cells keep their places whatever the fill;
            // clipX does the cutting.
            const float xs[4] = {t.x, t.x + bl, t.x + fullW - br, t.x + fullW};
            const float ys[4] = {t.y + fullH, t.y + fullH - bb, t.y + bt, t.y};  // bottom to top, target coordinates
            // The unscaled borders are used here, so a corner shrunk on screen still shows its
            // whole part of the picture.
            const float us[4] = {0, sp.border[0] / fw, 1 - sp.border[2] / fw, 1};
            const float vs[4] = {1, 1 - sp.border[1] / fh, sp.border[3] / fh, 0};
            const float clipX = t.x + fullW * fill;  // the fill shows the left part, cut, not squeezed
            Mesh mesh;
            for (int j = 0; j < 3; ++j) {
                for (int i = 0; i < 3; ++i) {
                    float x0 = xs[i], x1 = xs[i + 1], u0 = us[i], u1 = us[i + 1];
                    // Cells without area, as a zero border gives, and cells wholly past the fill
                    // are dropped.
                    if (x1 <= x0 || ys[j] <= ys[j + 1] || x0 >= clipX) continue;
                    if (x1 > clipX) {
                        // Cuts the texture by the same share as the cell: x 20 to 80 with u 0.2 to
                        // 0.8 and clipX 50 gives 0.2 + 0.6 * 30 / 60 = 0.5. It needs the old x1,
                        // so it comes before the next line.
                        u1 = u0 + (u1 - u0) * (clipX - x0) / (x1 - x0);
                        x1 = clipX;
                    }
                    const SDL_FPoint p[4] = {{x0, ys[j]}, {x1, ys[j]}, {x1, ys[j + 1]}, {x0, ys[j + 1]}};
                    const SDL_FPoint uv[4] = {{u0, vs[j]}, {u1, vs[j]}, {u1, vs[j + 1]}, {u0, vs[j + 1]}};
                    mesh.Quad(p, uv, sc);
                }
            }
            mesh.Draw(renderer_, texture, tw, th, &scaled_);
        } else if (auto* text = dynamic_cast<Text*>(g); text && text_) {
            const Canvas* canvas = RectTransform::CanvasOf(g->gameObject());
            const float scale = canvas ? canvas->scaleFactor() : 1.0f;
            // The pixel size follows the canvas alone. The element's own scale is handed to Draw
            // separately, so an opening panel does not change the size from frame to frame.
            const int px = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * scale));
            text_->Draw(text->text, px, text->alignment, ToTarget(r), color, LocalScaleOf(g->gameObject()));
        }
    }
}

}  // namespace platform
