#pragma once
#include <string>

namespace platform {

/// How the window opens. Defaults suit the game on a desktop.
struct WindowOptions {
    std::string title = "Trick Levels";
    /// Window size in desktop pixels; 0: the phone screen scaled to fit the desktop.
    int width = 0;
    int height = 0;
    /// Wait for the display's refresh on each frame.
    bool vsync = true;
    /// SDL render driver ("software", "opengl", ...); empty: SDL's choice.
    std::string renderDriver;
    /// Open the sound device (SDL2_mixer); off: sounds are recorded, not heard.
    bool sound = true;
    /// SDL audio driver for the mixer; empty: the system's choice.
    std::string audioDriver;
    /// Font of the UI texts and the debug console.
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

}  // namespace platform
