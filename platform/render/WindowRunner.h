#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/render/WindowOptions.h"

namespace platform {

class ConsolePanel;
class EngineSystem;

/// The game's desktop front end in one place, for the executable:
///
///   if (!headless && WindowRunner::HasDisplay() && WindowRunner::Open(options)) {
///       systems.Set(SystemSlot::Draw, WindowRunner::MakeDrawSystem());
///       run.headless = false;
///       run.beforeFrame = [](std::int64_t) { WindowRunner::PumpEvents(); };
///   }
///   World::Get().Install(std::move(systems));
///   Application::Run(run);            // each frame ends with the window drawn
///   if (!shot.empty()) WindowRunner::Screenshot(shot);
///   WindowRunner::Close();
///
/// Open shows the window and switches sound to the SDL mixer and the app out of
/// headless mode; the Draw slot's system draws it at the end of every frame. PumpEvents
/// turns window events into engine input (closing the window quits the app).
/// Main thread only; nothing here is needed, or touched, in headless runs.
class WindowRunner {
public:
    WindowRunner() = delete;

    /// True when the environment names a display (DISPLAY or WAYLAND_DISPLAY).
    static bool HasDisplay();
    /// False, logged, when the window cannot open; the app then stays headless.
    static bool Open(const WindowOptions& options = {});
    static bool isOpen();
    /// Reads every pending window event; call once before each frame. The
    /// window losing its focus or being minimised is the application losing
    /// its focus; gaining it back or being restored, regaining it.
    static void PumpEvents();
    /// Presses (`down`) or releases the left button over a screen point (pixels
    /// from the bottom-left) as the user would, for the next PumpEvents: the
    /// debug UI's buttons and the game's input both see it. False while closed.
    static bool PushPointer(Vector2 screenPoint, bool down);
    /// Draws the running scenes and the debug console and shows them; the
    /// frame loop calls it at the end of each frame.
    static void Draw();
    /// The windowed back end of the Draw slot: Draw() at the end of each frame
    /// (nothing while no window is open).
    static std::unique_ptr<EngineSystem> MakeDrawSystem();
    /// Writes the scenes as the last frame showed them, at full size
    /// (1080x1920), as a PNG; false, logged, when no frame was drawn or the
    /// file cannot be written.
    static bool Screenshot(const std::string& path);
    /// Closes the window; sound goes back to recording. Safe when not open.
    static void Close();

    /// Frames drawn since Open.
    static std::int64_t framesDrawn();
    /// SDL's id of the open window (0 while closed), which its events carry.
    static std::uint32_t windowId();
    /// The debug console's window (null while closed).
    static ConsolePanel* consolePanel();
};

}  // namespace platform
