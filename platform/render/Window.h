#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/InputBridge.h"
#include "platform/render/Letterbox.h"
#include "platform/render/WindowOptions.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

/// The desktop window showing the phone screen: an SDL window and renderer
/// whose logical size is the Screen's (1080x1920), so a frame is drawn in
/// screen coordinates straight at the window's resolution, scaled to fit with
/// bars on the free sides. A full-size picture (screenshots) is drawn into an
/// offscreen target made only for it. One at a time; main thread only.
class Window {
public:
    /// Starts SDL video and opens the window; null, logged, when there is no
    /// display or SDL refuses.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    std::uint32_t id() const { return id_; }
    int frameWidth() const { return frameW_; }
    int frameHeight() const { return frameH_; }

    /// Makes the window the drawing target.
    void BeginFrame();
    /// Shows what was drawn.
    void Present();
    /// Output pixels per screen pixel (below 1 in a window smaller than the screen).
    float outputScale() const;
    /// Makes a full-size offscreen picture the drawing target; false, logged, when it cannot be made.
    bool BeginOffscreen();
    /// The offscreen picture, RGBA rows top to bottom, then lets it go and
    /// draws to the window again; false, logged, on failure.
    bool EndOffscreen(std::vector<std::uint8_t>& rgba);
    /// Where the frame sits in the window, in window coordinates (mouse events' units).
    Letterbox WindowLetterbox() const;
    /// Puts a finger event's window fractions back (see RawFingers); false for other events.
    bool RestoreFinger(SDL_Event& event) { return fingers_ && fingers_->Restore(event); }

private:
    Window() = default;
    std::unique_ptr<RawFingers> fingers_;  // before the renderer: its watch must run first
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* offscreen_ = nullptr;
    std::uint32_t id_ = 0;
    int frameW_ = 0, frameH_ = 0;
};

}  // namespace platform
