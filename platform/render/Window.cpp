#include "platform/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/Screen.h"

namespace platform {
namespace {

bool gOpen = false;

// The phone screen scaled down (never up) to 90% of the desktop's usable area.
void FitToDesktop(int frameW, int frameH, int* w, int* h) {
    SDL_Rect usable{0, 0, frameW, frameH};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    const float scale = std::min({1.0f, 0.9f * static_cast<float>(usable.w) / static_cast<float>(frameW),
                                  0.9f * static_cast<float>(usable.h) / static_cast<float>(frameH)});
    *w = std::max(1, static_cast<int>(std::lround(static_cast<float>(frameW) * scale)));
    *h = std::max(1, static_cast<int>(std::lround(static_cast<float>(frameH) * scale)));
}

// Without a GPU render node (Linux) any GL driver draws on the CPU: trying one
// first would only load its shader compiler, tens of MB that stay mapped.
bool NoGpuRenderNode() {
#ifdef __linux__
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return false;
    return true;
#else
    return false;
#endif
}

// True when the renderer is GL on a CPU rasteriser (Mesa's llvmpipe, softpipe, swrast).
bool IsSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string gl(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl.find(soft) != std::string::npos) return true;
    return false;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (gOpen) {
        Log::Error("window: one is open already");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Errorf("window: no display could be used ({}); run with --headless", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    gOpen = true;  // from here the destructor undoes what was done
    // The frame is always the phone's reference screen; the window only scales it.
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
    w->frameW_ = Screen::kDefaultWidth;
    w->frameH_ = Screen::kDefaultHeight;

    int width = options.width, height = options.height;
    if (width <= 0 || height <= 0) FitToDesktop(w->frameW_, w->frameH_, &width, &height);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        Log::Errorf("window: not opened: {}", SDL_GetError());
        return nullptr;
    }
    w->id_ = SDL_GetWindowID(w->window_);
    SDL_SetWindowMinimumSize(w->window_, 90, 160);

    if (!options.renderDriver.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, options.renderDriver.c_str());
    // The software renderer shows its frames through X's own image transfer,
    // not through a second (GL) renderer, which would cost more than the drawing.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // Smooth scaling of the frame into the window.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    w->fingers_ = std::make_unique<RawFingers>();
    const Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // A GL that rasterises on the CPU costs several times SDL's own software
    // drawing for our frames; use that instead unless a driver was asked for.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool choose = !asked || !*asked;
    if (choose && NoGpuRenderNode()) {
        Log::Info("window: no GPU on this machine; using SDL's software renderer");
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags | SDL_RENDERER_SOFTWARE);
    } else {
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags | SDL_RENDERER_ACCELERATED);
    }
    if (w->renderer_ && choose && IsSoftwareGl(w->renderer_)) {
        Log::Info("window: the GL driver draws on the CPU; using SDL's software renderer");
        SDL_DestroyRenderer(w->renderer_);
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags | SDL_RENDERER_SOFTWARE);
    }
    if (!w->renderer_) {
        Log::Warningf("window: no accelerated renderer ({}); drawing in software", SDL_GetError());
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, flags | SDL_RENDERER_SOFTWARE);
    }
    if (!w->renderer_) {
        Log::Errorf("window: no renderer: {}", SDL_GetError());
        return nullptr;
    }
    if (SDL_RenderSetLogicalSize(w->renderer_, w->frameW_, w->frameH_) != 0) {
        Log::Errorf("window: the screen cannot be scaled into it: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->renderer_, &info);
    Log::Infof("window: {}x{} showing {}x{}, renderer {}", width, height, w->frameW_, w->frameH_,
               info.name ? info.name : "?");
    return w;
}

Window::~Window() {
    if (offscreen_) SDL_DestroyTexture(offscreen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    fingers_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    gOpen = false;
}

void Window::BeginFrame() { SDL_SetRenderTarget(renderer_, offscreen_); }

void Window::Present() { SDL_RenderPresent(renderer_); }

float Window::outputScale() const {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    return std::min(sx, sy) > 0 ? std::min(sx, sy) : 1.0f;
}

bool Window::BeginOffscreen() {
    if (!offscreen_)
        offscreen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, frameW_, frameH_);
    if (!offscreen_ || SDL_SetRenderTarget(renderer_, offscreen_) != 0) {
        Log::Errorf("window: no offscreen picture: {}", SDL_GetError());
        return false;
    }
    return true;
}

bool Window::EndOffscreen(std::vector<std::uint8_t>& rgba) {
    rgba.assign(static_cast<std::size_t>(frameW_) * static_cast<std::size_t>(frameH_) * 4, 0);
    const int rc = offscreen_ ? SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), frameW_ * 4)
                              : -1;
    if (rc != 0) Log::Errorf("window: the picture could not be read back: {}", SDL_GetError());
    SDL_SetRenderTarget(renderer_, nullptr);
    if (offscreen_) SDL_DestroyTexture(offscreen_);
    offscreen_ = nullptr;
    if (rc != 0) rgba.clear();
    return rc == 0;
}

Letterbox Window::WindowLetterbox() const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    return Letterbox::Fit(static_cast<float>(frameW_), static_cast<float>(frameH_), static_cast<float>(ww),
                          static_cast<float>(wh));
}

}  // namespace platform
