/*
 * Turns strings into textures with SDL_ttf and copies them, tinted and anchored, into rectangles.
 * A draw converts its size and wrap width to output pixels, takes the finished texture from the
 * cache or renders it, and places it in drawing units. Entries carry the number of the frame that
 * last used them, and the end-of-frame sweep destroys those the current frame did not use, so it
 * has to follow the frame's draws.
 */
#include "platform/render/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Sizes beyond these make surfaces larger than any screen for no gain.
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;

// Anchors count row by row, three to a row: value 5 gives column 2 and row 1, the middle right.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// Clamping comes first so that a channel above 1 gives 255 instead of wrapping round; 0.5 becomes
// 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::unique_ptr<TextRenderer> TextRenderer::Create(SDL_Renderer* renderer, const std::string& fontPath) {
    if (!renderer) return nullptr;
    if (TTF_Init() != 0) {
        Log::Errorf("text: the font library did not start: {}", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 24);
    if (!font) {
        Log::Errorf("text: font '{}' not opened ({}); install fonts-dejavu-core", fontPath, TTF_GetError());
        // Gives back the TTF_Init above; after a successful open the destructor does this instead.
        TTF_Quit();
        return nullptr;
    }
    return std::unique_ptr<TextRenderer>(new TextRenderer(renderer, font));
}

TextRenderer::TextRenderer(SDL_Renderer* renderer, TTF_Font* font) : renderer_(renderer), font_(font) {}

TextRenderer::~TextRenderer() {
    for (auto& [key, e] : cache_) SDL_DestroyTexture(e.texture);
    TTF_CloseFont(font_);
    TTF_Quit();
}

const TextRenderer::Entry* TextRenderer::Layout(const std::string& text, int pixelSize, TextAnchor anchor,
                                                int wrapWidth, bool bold) {
    // The row is left out because it only moves the finished block. The text comes last, so a '|'
    // inside it cannot be mistaken for a separator: size 24, wrap 300, centred bold "Hi" gives
    // "24|300|1b|Hi".
    const std::string key = std::to_string(pixelSize) + '|' + std::to_string(wrapWidth) + '|' +
                            std::to_string(Column(anchor)) + (bold ? "b|" : "|") + text;
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    // Size, style and alignment are state of the one shared font, so they are set again before
    // each rendering.
    TTF_SetFontSize(font_, pixelSize);
    TTF_SetFontStyle(font_, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontWrappedAlign(font_, Column(anchor) == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                   : Column(anchor) == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                         : TTF_WRAPPED_ALIGN_RIGHT);
    // White glyphs, tinted per draw: one texture serves every colour and alpha.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!surface) {
        if (!warnedRender_) Log::Warningf("text: '{}' could not be laid out: {}", text, TTF_GetError());
        warnedRender_ = true;
        return nullptr;
    }
    Entry e;
    e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    e.width = surface->w;
    e.height = surface->h;
    e.lastUsed = frame_;
    SDL_FreeSurface(surface);
    if (!e.texture) return nullptr;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    // Map entries do not move when others are added, so the pointer holds until the sweep erases
    // the entry.
    return &cache_.emplace(key, e).first->second;
}

void TextRenderer::Draw(const std::string& text, int pixelSize, TextAnchor anchor, const Rect& rect, Color color,
                        float scale, bool bold) {
    // Written as a negation so that a NaN scale is refused too; the scale is a divisor below.
    if (text.empty() || color.a <= 0 || !(scale > 0)) return;
    const float k = pixelScale_;
    pixelSize = std::clamp(static_cast<int>(std::lround(static_cast<float>(pixelSize) * k)), kMinPixelSize, kMaxPixelSize);
    // Laid out at the rect's unscaled width, so a growing panel's lines break
    // where they will at full size; the finished lines are then scaled.
    // A zero width means "no wrapping" to the font library; keep at least one pixel.
    const int wrap = std::max(1, static_cast<int>(std::floor(rect.width / scale * k)));
    const Entry* e = Layout(text, pixelSize, anchor, wrap, bold);
    if (!e) return;
    // Back from output pixels to drawing units: with k 0.5 and scale 1, a texture 200 wide covers
    // 400 units.
    const float w = static_cast<float>(e->width) / k * scale, h = static_cast<float>(e->height) / k * scale;
    const int col = Column(anchor), row = Row(anchor);
    SDL_FRect dst{col == 0 ? rect.x : col == 1 ? rect.x + (rect.width - w) * 0.5f : rect.x + rect.width - w,
                  row == 0 ? rect.y : row == 1 ? rect.y + (rect.height - h) * 0.5f : rect.y + rect.height - h, w, h};
    // Snaps to whole output pixels so the glyphs are not resampled between two: with k 0.5, x 101
    // becomes 102.
    dst.x = std::round(dst.x * k) / k;
    dst.y = std::round(dst.y * k) / k;
    // The texture is shared by draws of different colours, so the tint is set on each one.
    SDL_SetTextureColorMod(e->texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(e->texture, Byte(color.a));
    SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
}

void TextRenderer::EndFrame() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.lastUsed < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

}  // namespace platform
