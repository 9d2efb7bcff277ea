#pragma once
// Window input as a user gives it, pushed onto SDL's event queue for the
// window's next PumpEvents.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

namespace rendertest {

inline void PushEvent(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

/// A left-button press or release, or a motion, at a window point.
inline void PushMouse(Uint32 type, SDL_Point at) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = at.x;
        e.motion.y = at.y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = at.x;
        e.button.y = at.y;
    }
    PushEvent(e);
}

/// A key press (SDL_KEYDOWN) or release (SDL_KEYUP).
inline void PushKey(Uint32 type, SDL_Keycode key, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = code;
    PushEvent(e);
}

/// Typed text, as a text field receives it.
inline void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    PushEvent(e);
}

}  // namespace rendertest
