#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/render/Letterbox.h"

union SDL_Event;

namespace platform {

/// Turns the window's SDL events into engine input: the left mouse button as
/// pointer 0 and each finger as pointer 1, 2, ... in Screen pixels (origin
/// bottom-left), keys under Input's names ("left", "space", "a", ...).
/// A press on the bars beside the phone screen is not a touch and is dropped,
/// with its release; releases and moves over the bars are clamped onto the
/// screen's edge. Moves are merged so each pointer sends at most one per
/// run of moves. Main thread only.
class InputBridge {
public:
    /// What else wants this event: the debug console's UI under the pointer
    /// or holding the keyboard. Taken presses and keys do not reach the game.
    struct Capture {
        bool mouse = false;
        bool keyboard = false;
    };

    /// The engine's name for an SDL key code (lower case; "" for none).
    static std::string KeyName(std::int32_t sdlKey);

    /// `box` is where the screen sits in the window (window units); the
    /// screen is `screenW` x `screenH` pixels.
    void Handle(const SDL_Event& event, const Letterbox& box, float screenW, float screenH, Capture capture);
    /// Hands the events gathered since the last call to Input.
    void Flush();
    /// Lifts every key the game holds (the window lost focus). Pointers are
    /// left: a release sent now could click whatever is under them.
    void ReleaseAll();

private:
    void Pointer(PointerEvent::Kind kind, int id, float wx, float wy, const Letterbox& box, float sw, float sh,
                 bool taken);
    void Key(const std::string& name, bool down, bool taken);

    std::vector<PointerEvent> pending_;
    std::set<int> pressed_;              // pointers whose press reached the game
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> pointer id
    std::set<std::string> keys_;          // keys held by the game
};

/// SDL's renderer, once it has a logical size, rewrites each finger event into
/// fractions of its frame clamped onto it, so a finger on a bar would read as
/// one on the frame's edge. This watch, added before the renderer exists (so
/// it runs first), keeps each finger event's own fractions of the window;
/// Restore puts them back into the event taken from the queue.
class RawFingers {
public:
    RawFingers();
    ~RawFingers();
    RawFingers(const RawFingers&) = delete;
    RawFingers& operator=(const RawFingers&) = delete;
    /// For a finger event from the queue: its window fractions back in place.
    /// False (the event unchanged) for other events or an event it never saw.
    bool Restore(SDL_Event& event);

private:
    struct Seen {
        std::uint32_t type;
        std::int64_t touchId, fingerId;
        float x, y;
    };
    static int Watch(void* self, SDL_Event* event);
    std::mutex mutex_;  // SDL calls watches on the thread that pushes the event
    std::deque<Seen> seen_;
};

}  // namespace platform
