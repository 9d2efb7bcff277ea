#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace platform {

class Sprite;
class TextRenderer;

/// Pictures scaled once to the size they show at, kept while they are drawn
/// every frame: a software renderer then copies them unscaled, which costs a
/// fraction of a filtered stretch. Main thread only.
class ScaledPictures {
public:
    explicit ScaledPictures(SDL_Renderer* r) : renderer_(r) {}
    /// Output pixels per drawing unit; copies are made at dst size times this.
    float outputScale = 1.0f;
    /// The picture to copy for `src` of `t` shown at `dst`, with its source
    /// rect in `srcOut`; `t` itself when scaling it each time is cheap enough.
    SDL_Texture* Get(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, SDL_Rect* srcOut);
    /// Drops the copies not used since the last call.
    void EndFrame();
    void Clear();
    std::size_t size() const { return entries_.size(); }

private:
    static constexpr int kMinPixels = 48 * 48;
    struct Key {
        SDL_Texture* texture;
        int x, y, w, h, outW, outH;
        bool operator==(const Key& o) const {
            return texture == o.texture && x == o.x && y == o.y && w == o.w && h == o.h && outW == o.outW && outH == o.outH;
        }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            std::size_t h = std::hash<const void*>()(k.texture);
            for (int v : {k.x, k.y, k.w, k.h, k.outW, k.outH}) h = h * 1000003u ^ static_cast<std::size_t>(v);
            return h;
        }
    };
    struct Entry {
        SDL_Texture* texture;
        std::uint64_t lastUsed;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::uint64_t frame_ = 1;
};

/// Draws one frame of the running scenes onto the current target of an SDL
/// renderer in Screen coordinates (the window maps them with a logical scale):
/// the main camera's orthographic view of every collider as a flat shape and
/// every SpriteRenderer as a picture (farthest first), then the UI canvases on
/// top in their hit-test order (images with their pictures, texts,
/// canvas-group alpha). PNG pictures are decoded on first draw and kept while
/// their sprite lives. Main thread only; borrows the renderer and the text renderer.
class Renderer {
public:
    Renderer(SDL_Renderer* renderer, TextRenderer* text) : renderer_(renderer), text_(text), scaled_(renderer) {}
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Behind everything, and the whole frame when there is no main camera.
    Color background{0.19f, 0.30f, 0.47f, 1};
    /// Shapes of objects without a ShapeRenderer.
    Color defaultShapeColor{0.78f, 0.78f, 0.78f, 1};

    void DrawFrame();
    /// Lets go of the pictures whose sprites are gone.
    void EndFrame();
    /// Output pixels per screen pixel of the current target (the window's logical scale).
    void set_outputScale(float scale);

    /// Fills a convex polygon given in screen pixels (origin bottom-left).
    void FillConvex(const std::vector<Vector2>& screenPoints, Color color);

    /// The decoded picture of `sprite` (null for flat sprites and pictures that
    /// cannot be decoded, logged once); `w`, `h` its pixel size.
    SDL_Texture* TextureOf(const Sprite& sprite, int* w = nullptr, int* h = nullptr);
    std::size_t decodedCount() const { return textures_.size(); }

private:
    struct Decoded {
        std::weak_ptr<const std::string> bytes;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;
    };
    void DrawWorld();
    void DrawUI();

    SDL_Renderer* renderer_;
    TextRenderer* text_;
    // Keyed by the sprite's shared PNG bytes, so copies of one sprite share a texture.
    std::unordered_map<const std::string*, Decoded> textures_;
    ScaledPictures scaled_;
};

}  // namespace platform
