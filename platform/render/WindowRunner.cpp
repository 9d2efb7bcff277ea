/*
 * Runs the one window: opens it with its text, picture and console drawing, feeds SDL events to
 * the input layers, draws at the end of each engine frame and writes screenshots. Everything works
 * on a single state object behind a static pointer, and a null pointer means that no window is
 * open. Drawing records whether the console and overlays were shown, and the next event pump uses
 * that to decide who gets the input. Closing resets the clipboard, audio and headless settings
 * before it destroys the state.
 */
#include "platform/render/WindowRunner.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/SdlMixerAudioBackend.h"
#include "platform/console/ConsolePanel.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineSystem.h"
#include "platform/render/Clipboard.h"
#include "platform/render/DebugGui.h"
#include "platform/render/ImGuiDebugGui.h"
#include "platform/render/ImGuiLayer.h"
#include "platform/render/InputBridge.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Window.h"

namespace platform {
namespace {

// The debug UI's font on the 1080-pixel-wide frame; shown at about half size.
constexpr float kConsoleFontPixels = 30.0f;

// Keeps no pointer to the window, so it may outlive it: Draw returns at once when none is open.
class DrawAtFrameEnd : public EngineSystem {
public:
    void OnFrameEnd() override { WindowRunner::Draw(); }
};

struct State {
    // Declared in the order they are made; torn down in reverse, the window last.
    std::unique_ptr<Window> window;
    // This and the next two members are given the window's SDL renderer, which the window
    // destroys. The picture renderer also keeps a raw pointer to the text renderer, so it has to
    // be destroyed before it.
    std::unique_ptr<TextRenderer> text;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<ImGuiLayer> imgui;
    std::unique_ptr<ConsolePanel> panel;
    InputBridge input;
    std::int64_t frames = 0;
    Uint64 lastTicks = 0;
    bool consoleShown = false;
    // The debug UI is made the first time the console runs or an overlay draws: its font atlas is large.
    std::string fontPath;
    // Set before the one attempt and not cleared, so a failed creation is not retried and logged
    // on every frame.
    bool imguiTried = false;
    bool overlaysShown = false;  // DebugGui drawers ran in the last frame
};

// Returns the pointer by reference so that Open can fill it and Close can empty it.
std::unique_ptr<State>& Current() {
    static std::unique_ptr<State> s;
    return s;
}

}  // namespace

// Looks only at the environment and connects to nothing, so opening a window can still fail after
// a true result.
bool WindowRunner::HasDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(var);
        if (v && *v) return true;
    }
    return false;
}

bool WindowRunner::Open(const WindowOptions& options) {
    // A second call succeeds without applying its options; the window stays as it was first
    // opened.
    if (Current()) {
        Log::Warning("window: already open");
        return true;
    }
    // Filled as a local and stored at the end, so a window that fails to open leaves the runner
    // closed.
    auto s = std::make_unique<State>();
    s->window = Window::Open(options);
    if (!s->window) return false;
    s->text = TextRenderer::Create(s->window->renderer(), options.fontPath);
    // Not fatal: the renderer below then gets a null text renderer, and the drawing code here
    // checks for that.
    if (!s->text) Log::Warning("window: UI texts will not be drawn");
    s->renderer = std::make_unique<Renderer>(s->window->renderer(), s->text.get());
    s->fontPath = options.fontPath;
    s->panel = std::make_unique<ConsolePanel>();
    // Starts the clock here, so the first frame's time step does not reach back to the start of
    // SDL.
    s->lastTicks = SDL_GetTicks64();

    // With sound off the audio output is left as it is. A named driver that does not open falls
    // back to recording, and the window still opens.
    if (options.sound) {
        if (options.audioDriver.empty()) {
            AudioOutput::ChooseForRun(true);
        } else if (auto mixer = SdlMixerAudioBackend::Open(options.audioDriver)) {
            AudioOutput::Use(std::move(mixer));
        } else {
            Log::Warningf("Audio: driver '{}' did not open; sounds are recorded, not heard", options.audioDriver);
            AudioOutput::UseRecording();
        }
    }
    Application::set_headless(false);
    Clipboard::SetSink([](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) != 0) Log::Warningf("clipboard: {}", SDL_GetError());
    });
    Current() = std::move(s);
    return true;
}

std::unique_ptr<EngineSystem> WindowRunner::MakeDrawSystem() { return std::make_unique<DrawAtFrameEnd>(); }

bool WindowRunner::isOpen() { return Current() != nullptr; }

namespace {

/// The renderer's logical size makes SDL hand its window's mouse events over in
/// frame pixels (top-left origin, bars outside 0..size); the input layers take
/// window units, as for every other window, so they go back to those (fingers:
/// Window::RestoreFinger).
void ToWindowUnits(SDL_Event& e, const Letterbox& box, float sw, float sh, std::uint32_t windowId) {
    // With no visible frame area there is nothing to map onto, so the event keeps its coordinates.
    if (box.empty() || sw <= 0 || sh <= 0) return;
    // The inverse of SDL's logical scaling: with a 100-pixel bar on the left and a 540-pixel-wide
    // box for a 1080 frame, x 600 becomes 100 + 600 * 540 / 1080 = 400.
    auto back = [&](Sint32& x, Sint32& y) {
        x = static_cast<Sint32>(std::lround(box.x + static_cast<float>(x) * box.width / sw));
        y = static_cast<Sint32>(std::lround(box.y + static_cast<float>(y) * box.height / sh));
    };
    if (e.type == SDL_MOUSEMOTION && e.motion.windowID == windowId) back(e.motion.x, e.motion.y);
    if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && e.button.windowID == windowId)
        back(e.button.x, e.button.y);
}

/// Where a press lands on the frame (top-left origin); off the frame for any other event.
Vector2 PressPoint(const SDL_Event& e, const Letterbox& box, float sw, float sh) {
    Vector2 p{-1, -1};
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        p = box.ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y), sw, sh);
    } else if (e.type == SDL_FINGERDOWN) {
        // Finger positions are fractions of the whole window, whose width is the box plus two
        // equal bars: with bars of 100 and a box of 540, 0.5 means pixel 370 of 740.
        p = box.ToScreen(e.tfinger.x * (box.x * 2 + box.width), e.tfinger.y * (box.y * 2 + box.height), sw, sh);
    } else {
        return p;
    }
    // The mapped point counts y from the bottom, so it is flipped: on a 1920-high frame, 1900
    // becomes 20.
    return {p.x, sh - p.y};
}

}  // namespace

void WindowRunner::PumpEvents() {
    State* s = Current().get();
    if (!s) return;
    const Letterbox box = s->window->WindowLetterbox();
    const float sw = static_cast<float>(s->window->frameWidth()), sh = static_cast<float>(s->window->frameHeight());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            Application::Quit(0);
            continue;
        }
        // Window events of other windows are dropped here; those of this one go on to the input
        // layers after the focus change.
        if (e.type == SDL_WINDOWEVENT && e.window.windowID != s->window->id()) continue;
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: Application::SetFocus(false); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: Application::SetFocus(true); break;
                default: break;
            }
        }
        // Both conversions come before any handler, because the debug UI, the press test and the
        // input bridge all read the same event in window units.
        ToWindowUnits(e, box, sw, sh, s->window->id());
        s->window->RestoreFinger(e);
        InputBridge::Capture capture;
        if (s->imgui && (s->consoleShown || s->overlaysShown)) {
            // The debug UI sees the event before it is asked what it wants, so its answer can take
            // this event into account.
            s->imgui->Handle(e, box, sw, sh);
            capture.mouse = s->imgui->wantsMouse();
            capture.keyboard = s->imgui->wantsKeyboard();
        }
        // A press on an overlay's button or panel is the overlay's alone.
        if (s->overlaysShown && !capture.mouse) capture.mouse = DebugGui::TakesPointer(PressPoint(e, box, sw, sh));
        // Captured events are passed on too, with the flags that tell the bridge what is already
        // taken.
        s->input.Handle(e, box, sw, sh, capture);
    }
    s->input.Flush();
}

// Imitates the mouse with a left-button event at a screen point (origin bottom-left). The events
// are only queued and take effect at the next PumpEvents.
bool WindowRunner::PushPointer(Vector2 screenPoint, bool down) {
    State* s = Current().get();
    if (!s) return false;
    const Letterbox box = s->window->WindowLetterbox();
    const float sw = static_cast<float>(s->window->frameWidth()), sh = static_cast<float>(s->window->frameHeight());
    if (box.empty() || sw <= 0 || sh <= 0) return false;
    // Window units are used because SDL converts pushed mouse events to frame pixels as it does
    // real ones, and PumpEvents converts them back. In a 540x960 box without bars, (540, 1440) on
    // the 1080x1920 frame becomes (270, 240).
    const int wx = static_cast<int>(std::lround(box.x + screenPoint.x * box.width / sw));
    const int wy = static_cast<int>(std::lround(box.y + (sh - screenPoint.y) * box.height / sh));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = s->window->id();
    motion.motion.x = wx;
    motion.motion.y = wy;
    SDL_Event button{};
    button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.windowID = s->window->id();
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = wx;
    button.button.y = wy;
    // The motion goes first so the pointer is in place when the button changes; if it is not
    // queued, the button is not sent.
    return SDL_PushEvent(&motion) == 1 && SDL_PushEvent(&button) == 1;
}

namespace {

// One frame of the scenes and the console onto the current target, `scale` output pixels per screen pixel.
void DrawScenes(State& s, float dt, float scale) {
    if (s.text) s.text->set_pixelScale(scale);
    s.renderer->set_outputScale(scale);
    s.renderer->DrawFrame();
    if ((DebugConsole::isRunning() || DebugGui::HasDrawers()) && !s.imgui && !s.imguiTried) {
        s.imguiTried = true;
        s.imgui = ImGuiLayer::Create(s.window->renderer(), s.fontPath, kConsoleFontPixels);
        if (!s.imgui) Log::Warning("window: the debug console and overlays cannot be shown");
    }
    // Worked out anew on each draw, because the console may stop or the last drawer go while the
    // debug UI itself stays alive.
    s.consoleShown = s.imgui && DebugConsole::isRunning();
    s.overlaysShown = s.imgui && DebugGui::HasDrawers();
    if (s.consoleShown || s.overlaysShown) {
        const float w = static_cast<float>(s.window->frameWidth()), h = static_cast<float>(s.window->frameHeight());
        // Laid out in frame pixels, not window pixels, so the same layout serves the window and a
        // full-size screenshot.
        s.imgui->NewFrame(dt, w, h);
        if (s.consoleShown) s.panel->Draw();
        // Lives through Render: its texts are drawn from the draw list there.
        ImGuiDebugGui gui(w, h, s.text.get());
        if (s.overlaysShown) DebugGui::DrawAll(gui);
        s.imgui->Render();
    }
}

}  // namespace

void WindowRunner::Draw() {
    State* s = Current().get();
    if (!s) return;
    const Uint64 now = SDL_GetTicks64();
    const float dt = static_cast<float>(now - s->lastTicks) / 1000.0f;
    s->lastTicks = now;

    // The target is set first, because outputScale reads the scale of whichever target is current.
    s->window->BeginFrame();
    DrawScenes(*s, dt, s->window->outputScale());
    // The sweeps wait until the overlays have drawn, since their texts use the same text renderer
    // and an earlier sweep would discard textures this frame still needs.
    if (s->text) s->text->EndFrame();
    s->renderer->EndFrame();
    s->window->Present();
    ++s->frames;
}

bool WindowRunner::Screenshot(const std::string& path) {
    State* s = Current().get();
    if (!s || s->frames == 0) {
        Log::Errorf("screenshot not written to '{}': no frame has been drawn", path);
        return false;
    }
    // The window shows the frame scaled down; the picture is drawn again at full size.
    std::vector<std::uint8_t> rgba;
    if (!s->window->BeginOffscreen()) return false;
    // A zero time step keeps the debug UI's clock still. No sweep follows, so the window-sized
    // texts stay cached for the next frame.
    DrawScenes(*s, 0.0f, 1.0f);
    const bool read = s->window->EndOffscreen(rgba);
    // EndOffscreen has made the window the target again, so this reads the window's scale. It
    // comes before the check so that a failed read also restores it.
    if (s->text) s->text->set_pixelScale(s->window->outputScale());
    s->renderer->set_outputScale(s->window->outputScale());
    if (!read) return false;
    return PngWriter::WriteFile(path, rgba, s->window->frameWidth(), s->window->frameHeight());
}

void WindowRunner::Close() {
    auto& s = Current();
    if (!s) return;
    // The sink calls SDL's clipboard, which needs the video part that stops with the window, so it
    // is removed first.
    Clipboard::SetSink(nullptr);
    // The mixer belongs to the window's run; later sounds are recorded again.
    AudioOutput::UseRecording();
    Application::set_headless(true);
    DebugGui::ClearBlocks();
    s.reset();
}

// Counts frames shown in the window since it opened; screenshots do not add to it.
std::int64_t WindowRunner::framesDrawn() { return Current() ? Current()->frames : 0; }

std::uint32_t WindowRunner::windowId() { return Current() ? Current()->window->id() : 0; }

// The panel belongs to the state and dies in Close, so the pointer must not be kept beyond that.
ConsolePanel* WindowRunner::consolePanel() { return Current() ? Current()->panel.get() : nullptr; }

}  // namespace platform
