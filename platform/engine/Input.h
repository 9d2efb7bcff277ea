#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"

namespace platform {

/// One pointer (mouse or touch) event, in screen pixels, origin bottom-left.
struct PointerEvent {
    enum class Kind { Down, Up, Move };
    Kind kind = Kind::Down;
    int pointerId = 0;
    Vector2 position;
};

/// Keys, the named axes and buttons, and pointer events of this frame.
/// Back ends (the window, scripted input in headless runs) feed it; the frame
/// loop turns what they fed since the last frame into this frame's state.
///
/// Named axes: "Horizontal" (left/right arrows, a/d), "Vertical" (up/down, w/s).
/// Named buttons: "Jump" (space), "Fire1" (left ctrl, mouse 0).
class Input {
public:
    // What components read.
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    /// -1..1; without smoothing (the raw value).
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis) { return GetAxis(axis); }
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    /// Pointer events of this frame, in the order they happened.
    static const std::vector<PointerEvent>& pointerEvents();

    // What back ends feed (any time on the main thread; seen next frame).
    static void SetKey(std::string_view key, bool down);
    static void SetAxisOverride(std::string_view axis, float value);  // scripted input
    static void ClearAxisOverride(std::string_view axis);
    static void PushPointer(PointerEvent e);

    /// Called by the frame loop at the start of a frame.
    static void BeginFrame();
    static void Reset();
};

}  // namespace platform
