/*
 * Runs a private Dear ImGui context on an SDL renderer. Create sets up the context, its fonts and
 * the glyph texture; between frames Handle turns SDL events into ImGui input, NewFrame publishes
 * the collected mouse state and opens a frame, and Render closes it and replays the draw lists as
 * clipped SDL geometry. ImGui works on one global current context, so the methods that touch it
 * first select this layer's own, and Handle, NewFrame and Render leave it selected. Every NewFrame
 * needs its Render before the next one.
 */
#include "platform/render/ImGuiLayer.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include <cfloat>
#include <cmath>
#include <filesystem>

#include "platform/core/Log.h"

namespace platform {
namespace {

// ImGui's own font is 13 px; the frame is a phone screen seen at about half size.
constexpr float kDefaultFontPixels = 13.0f;
/// CJK glyphs merged into the debug UI's font (Debian's fonts-wqy-microhei).
constexpr const char* kCjkFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// ImGui's order is left, right, middle, while SDL numbers them left, middle, right. The result
// indexes the three-element button arrays, so a caller must drop -1 first.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

// Whatever context was current beforehand is selected again on return, so creating a layer does
// not disturb another ImGui user. A failure after this point returns null and lets the
// unique_ptr's destructor free what was already made.
std::unique_ptr<ImGuiLayer> ImGuiLayer::Create(SDL_Renderer* renderer, const std::string& fontPath, float pixelSize) {
    if (!renderer) return nullptr;
    std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer());
    layer->renderer_ = renderer;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    layer->context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(layer->context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the game
    io.LogFilename = nullptr;
    io.BackendPlatformName = "trick-levels-sdl";
    io.BackendRendererName = "trick-levels-sdl-geometry";
    // Allows a draw list of more than 65536 vertices with 16-bit indices: ImGui then gives
    // commands a VtxOffset, which Render has to honour.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;

    // With an error_code, exists() does not throw; a path that cannot be checked counts as
    // missing.
    std::error_code ec;
    const float scale = pixelSize / kDefaultFontPixels;
    if (!fontPath.empty() && std::filesystem::exists(fontPath, ec)) {
        io.Fonts->AddFontFromFileTTF(fontPath.c_str(), pixelSize);
        // Option names and categories may be Chinese, which DejaVu lacks.
        if (std::filesystem::exists(kCjkFontPath, ec)) {
            // Merge mode adds these glyphs to the font added just before instead of making a
            // second one, so the main font has to be loaded first.
            ImFontConfig merge;
            merge.MergeMode = true;
            io.Fonts->AddFontFromFileTTF(kCjkFontPath, pixelSize, &merge, io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
        }
    } else {
        Log::Warningf("debug UI: font '{}' not found; using the built-in font", fontPath);
        io.Fonts->AddFontDefault();
        // The built-in font is enlarged when drawn: a pixelSize of 26 gives a scale of 2. A font
        // loaded from a file is already rasterised at pixelSize and needs no such factor.
        io.FontGlobalScale = scale;
    }
    ImGui::StyleColorsDark();
    // Paddings and spacing grow with the text whichever font was chosen.
    ImGui::GetStyle().ScaleAllSizes(scale);

    // Keys that text fields need, by SDL scancode.
    io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
    io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
    io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
    io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
    io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
    io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
    io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
    io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
    io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
    io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
    io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
    io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
    io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;

    // This call builds the atlas, so all fonts must be added before it. The pixels belong to the
    // atlas and are gone after ClearTexData below.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    layer->fontTexture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!layer->fontTexture_ || SDL_UpdateTexture(layer->fontTexture_, nullptr, pixels, w * 4) != 0) {
        Log::Errorf("debug UI: no font texture: {}", SDL_GetError());
        // Runs before the return destroys the layer, so the destructor deletes a context that is
        // no longer current.
        ImGui::SetCurrentContext(previous == layer->context_ ? nullptr : previous);
        return nullptr;
    }
    // Glyph shapes live in the alpha channel; without blending each letter would be drawn as a
    // solid block.
    SDL_SetTextureBlendMode(layer->fontTexture_, SDL_BLENDMODE_BLEND);
    // Draw commands carry this id back to Render, which casts it to the SDL texture again.
    io.Fonts->SetTexID(static_cast<ImTextureID>(layer->fontTexture_));
    // The texture holds the glyphs now; the atlas's own pixels (large with the CJK range) can go.
    io.Fonts->ClearTexData();
    ImGui::SetCurrentContext(previous);
    return layer;
}

// Also runs on a half-built layer when Create fails, hence the null checks.
ImGuiLayer::~ImGuiLayer() {
    if (context_) {
        if (ImGui::GetCurrentContext() == context_) ImGui::SetCurrentContext(nullptr);
        ImGui::DestroyContext(context_);
    }
    if (fontTexture_) SDL_DestroyTexture(fontTexture_);
}

void ImGuiLayer::Handle(const SDL_Event& e, const Letterbox& box, float sw, float sh) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // ToScreen's y grows upwards, so it is flipped: on a frame 1920 high, a y of 1900 becomes 20
    // from the top.
    auto toFrame = [&](float wx, float wy) {
        const Vector2 p = box.ToScreen(wx, wy, sw, sh);
        return ImVec2(p.x, sh - p.y);  // ImGui's origin is top-left
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            io.MousePos = toFrame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int b = ButtonIndex(e.button.button);
            if (b < 0) break;
            io.MousePos = toFrame(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            // Buttons are kept here rather than written to io.MouseDown, as a down and up before
            // the next NewFrame would cancel out. The second flag remembers the press until that
            // frame has seen it.
            held_[b] = e.type == SDL_MOUSEBUTTONDOWN;
            if (held_[b]) pressedThisFrame_[b] = true;
            break;
        }
        case SDL_MOUSEWHEEL:
            // Adds up, as several wheel events may arrive before a frame; ImGui zeroes the sums
            // when the frame ends.
            io.MouseWheel += static_cast<float>(e.wheel.y);
            io.MouseWheelH += static_cast<float>(e.wheel.x);
            break;
        case SDL_TEXTINPUT:
            io.AddInputCharactersUTF8(e.text.text);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const int sc = e.key.keysym.scancode;
            // Indexed by scancode to agree with the KeyMap set in Create; the bounds check keeps
            // larger codes out of the array.
            if (sc >= 0 && sc < static_cast<int>(IM_ARRAYSIZE(io.KeysDown))) io.KeysDown[sc] = e.type == SDL_KEYDOWN;
            const SDL_Keymod mod = SDL_GetModState();
            io.KeyCtrl = (mod & KMOD_CTRL) != 0;
            io.KeyShift = (mod & KMOD_SHIFT) != 0;
            io.KeyAlt = (mod & KMOD_ALT) != 0;
            io.KeySuper = (mod & KMOD_GUI) != 0;
            break;
        }
        case SDL_WINDOWEVENT:
            // ImGui reads this position as having no mouse, so no widget stays hovered after the
            // pointer has left.
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
            break;
        default:
            break;
    }
}

// Although const, this switches ImGui's global current context, as does wantsKeyboard.
bool ImGuiLayer::wantsMouse() const {
    ImGui::SetCurrentContext(context_);
    return ImGui::GetIO().WantCaptureMouse;
}

bool ImGuiLayer::wantsKeyboard() const {
    ImGui::SetCurrentContext(context_);
    return ImGui::GetIO().WantCaptureKeyboard;
}

void ImGuiLayer::NewFrame(float dt, float w, float h) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(w, h);
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui requires a positive time step. Zero, negative, NaN and infinite values are replaced by
    // a sixtieth of a second.
    io.DeltaTime = dt > 0 && std::isfinite(dt) ? dt : 1.0f / 60.0f;
    // A click that starts and ends between two frames still shows as held for one.
    for (int b = 0; b < 3; ++b) {
        io.MouseDown[b] = held_[b] || pressedThisFrame_[b];
        // Cleared so the release shows in the following frame: a quick click reads true now and
        // false next time, which ImGui needs to see a complete click.
        pressedThisFrame_[b] = false;
    }
    ImGui::NewFrame();
}

// Commands run strictly in list order, callbacks included, so text that ImGuiDebugGui queues lands
// between the shapes drawn before and after it. That object must therefore still exist here.
void ImGuiLayer::Render() {
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    if (!data) return;
    SDL_Rect oldClip;
    const bool hadClip = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &oldClip);
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        const ImDrawVert* vtx = list->VtxBuffer.Data;
        const ImDrawIdx* idx = list->IdxBuffer.Data;
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // The reset value is a marker and not a callable function. There is nothing to
                // reset, since every geometry command sets its own clip and texture; for the same
                // reason a callback may leave the clip changed.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            const ImVec2 off = data->DisplayPos;
            const float x0 = cmd.ClipRect.x - off.x, y0 = cmd.ClipRect.y - off.y;
            const float x1 = cmd.ClipRect.z - off.x, y1 = cmd.ClipRect.w - off.y;
            if (x1 <= x0 || y1 <= y0) continue;
            const SDL_Rect clip{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                                static_cast<int>(y1 - y0)};
            SDL_RenderSetClipRect(renderer_, &clip);
            // Indices count from VtxOffset, so the base pointer moves and the vertex count shrinks
            // to match: with 70000 vertices and an offset of 65000, 5000 are passed.
            const ImDrawVert* v = vtx + cmd.VtxOffset;
            // Position, colour and texture coordinates are interleaved in one struct, so all three
            // share this stride.
            const int stride = static_cast<int>(sizeof(ImDrawVert));
            // ImGui packs colours as R, G, B, A bytes, as SDL_Color is laid out.
            SDL_RenderGeometryRaw(renderer_, static_cast<SDL_Texture*>(cmd.GetTexID()), &v->pos.x, stride,
                                  reinterpret_cast<const SDL_Color*>(&v->col), stride, &v->uv.x, stride,
                                  list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset), idx + cmd.IdxOffset,
                                  static_cast<int>(cmd.ElemCount), static_cast<int>(sizeof(ImDrawIdx)));
        }
    }
    // Null turns clipping off again; otherwise the last command's rectangle would cut whatever is
    // drawn next.
    SDL_RenderSetClipRect(renderer_, hadClip ? &oldClip : nullptr);
}

}  // namespace platform
