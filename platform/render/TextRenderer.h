#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {

/// Draws UI texts with one TrueType font (DejaVu Sans by default) through an
/// SDL renderer. Each text is laid out once per size, width and alignment and
/// kept as a texture while it is drawn every frame. Main thread only; lives
/// no longer than its renderer.
class TextRenderer {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    /// Null, logged, when the font cannot be opened.
    static std::unique_ptr<TextRenderer> Create(SDL_Renderer* renderer, const std::string& fontPath = kDefaultFont);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// Draws `text` inside `rect` (window pixels, origin top-left), wrapped at
    /// the rect's width and placed by `anchor`; lines that do not fit spill out.
    /// `scale` is the text's own scale (a panel growing in): the lines are
    /// broken as at scale 1 and drawn that much smaller.
    void Draw(const std::string& text, int pixelSize, TextAnchor anchor, const Rect& rect, Color color,
              float scale = 1.0f, bool bold = false);
    SDL_Renderer* renderer() const { return renderer_; }
    /// Drops the textures of texts not drawn since the last call.
    void EndFrame();
    /// Output pixels per drawing unit (the window's logical scale): texts are
    /// laid out at the size they show, so they stay sharp and small.
    void set_pixelScale(float scale) { pixelScale_ = scale > 0 ? scale : 1.0f; }
    std::size_t cachedCount() const { return cache_.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    TextRenderer(SDL_Renderer* renderer, TTF_Font* font);
    const Entry* Layout(const std::string& text, int pixelSize, TextAnchor anchor, int wrapWidth, bool bold);

    SDL_Renderer* renderer_;
    TTF_Font* font_;
    std::unordered_map<std::string, Entry> cache_;
    std::uint64_t frame_ = 1;
    bool warnedRender_ = false;
    float pixelScale_ = 1.0f;
};

}  // namespace platform
