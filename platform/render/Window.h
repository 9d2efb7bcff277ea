#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Letterbox.h"
#include "platform/render/WindowOptions.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

/// The desktop window showing the phone screen: an SDL window and renderer
/// and a frame texture of the Screen's size (1080x1920) that every frame is
/// drawn into, then shown scaled to fit the window with bars on the free
/// sides. The frame texture keeps the last frame for screenshots.
/// One at a time; main thread only.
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

    /// Makes the frame texture the drawing target.
    void BeginFrame();
    /// Shows the frame texture in the window and presents it.
    void Present();
    /// Where the frame sits in the window, in window coordinates (mouse events' units).
    Letterbox WindowLetterbox() const;
    /// The last frame drawn, RGBA rows top to bottom; false, logged, on failure.
    bool ReadFrame(std::vector<std::uint8_t>& rgba) const;

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    std::uint32_t id_ = 0;
    int frameW_ = 0, frameH_ = 0;
};

}  // namespace platform
