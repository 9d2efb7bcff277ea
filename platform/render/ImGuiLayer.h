#pragma once
#include <memory>
#include <string>

#include "platform/render/Letterbox.h"

struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;
struct ImGuiContext;

namespace platform {

/// Dear ImGui on the window: its own context, fed from SDL events mapped onto
/// the phone screen, and its draw lists drawn with SDL_RenderGeometry onto the
/// frame (so the debug UI scales with the game and shows in screenshots).
/// Main thread only; lives no longer than its renderer.
class ImGuiLayer {
public:
    /// Null, logged, when the font texture cannot be made. `fontPath` missing:
    /// ImGui's own font, scaled.
    static std::unique_ptr<ImGuiLayer> Create(SDL_Renderer* renderer, const std::string& fontPath, float pixelSize);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    /// Mouse, wheel, text and keys for the debug UI; `box` maps window points
    /// onto the `screenW` x `screenH` frame.
    void Handle(const SDL_Event& event, const Letterbox& box, float screenW, float screenH);
    /// True while the pointer is over the debug UI or dragging in it (as of the last frame).
    bool wantsMouse() const;
    /// True while a text field of the debug UI has the keyboard.
    bool wantsKeyboard() const;

    /// Starts a debug UI frame of `dt` seconds on a `w` x `h` frame; widgets go between this and Render.
    void NewFrame(float dt, float w, float h);
    /// Draws the frame's widgets onto the renderer's current target.
    void Render();

private:
    ImGuiLayer() = default;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* fontTexture_ = nullptr;
    ImGuiContext* context_ = nullptr;
    bool held_[3] = {false, false, false};
    bool pressedThisFrame_[3] = {false, false, false};
};

}  // namespace platform
