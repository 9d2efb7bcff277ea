/*
 * Translates SDL mouse, finger and key events into the game's input. Handle filters duplicates and
 * passes the rest to Pointer, which queues events until Flush hands them over in order, or to Key,
 * which reports at once. Sets of held pointers and keys ensure that a release is sent only for a
 * press the game received. RawFingers separately records finger coordinates as events enter SDL's
 * queue, and Restore writes them back into the event taken off it.
 */
#include "platform/render/InputBridge.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>

namespace platform {

std::string InputBridge::KeyName(std::int32_t sdlKey) {
    if (sdlKey == SDLK_UNKNOWN) return {};
    // SDL calls this key "Keypad Enter", which would come out as "keypad enter" below.
    if (sdlKey == SDLK_KP_ENTER) return "enter";
    std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKey));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

void InputBridge::Pointer(PointerEvent::Kind kind, int id, float wx, float wy, const Letterbox& box, float sw, float sh,
                          bool taken) {
    using K = PointerEvent::Kind;
    if (kind == K::Down) {
        // A refused press never enters pressed_, so its later release is dropped too. Moves are
        // not checked against the set, which lets a hovering mouse through.
        if (taken || !box.Contains(wx, wy) || pressed_.count(id)) return;
        pressed_.insert(id);
        pending_.push_back({K::Down, id, box.ToScreen(wx, wy, sw, sh)});
        return;
    }
    // Clamped, so a drag that leaves the box still moves and ends on the screen.
    const Vector2 at = box.ToScreenClamped(wx, wy, sw, sh);
    if (kind == K::Up) {
        if (!pressed_.erase(id)) return;
        pending_.push_back({K::Up, id, at});
        return;
    }
    // Consecutive moves of one pointer collapse into the latest position. Only the last entry is
    // considered, so a move never jumps over a press, a release or another pointer's event.
    if (!pending_.empty() && pending_.back().kind == K::Move && pending_.back().pointerId == id) {
        pending_.back().position = at;
        return;
    }
    pending_.push_back({K::Move, id, at});
}

void InputBridge::Key(const std::string& name, bool down, bool taken) {
    if (name.empty()) return;
    if (down) {
        if (taken) return;
        keys_.insert(name);
        Input::SetKey(name, true);
    } else if (keys_.erase(name)) {
        // Always let go of what the game holds, also while the console has the keys.
        Input::SetKey(name, false);
    }
}

// Capture stops new presses only. Moves and releases get through regardless, so a drag or key
// press begun in the game can finish over the debug UI.
void InputBridge::Handle(const SDL_Event& e, const Letterbox& box, float sw, float sh, Capture capture) {
    using K = PointerEvent::Kind;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches come as finger events too; SDL's mouse copies of them would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            // The mouse is pointer 0; fingers are numbered from 1.
            Pointer(e.type == SDL_MOUSEBUTTONDOWN ? K::Down : K::Up, 0, static_cast<float>(e.button.x),
                    static_cast<float>(e.button.y), box, sw, sh, capture.mouse);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Pointer(K::Move, 0, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), box, sw, sh, false);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // These are finger events SDL makes from the mouse, which is already handled above.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            // Finger positions are fractions of the window; the box is centred in it.
            const float wx = e.tfinger.x * (box.x * 2 + box.width), wy = e.tfinger.y * (box.y * 2 + box.height);
            auto it = fingers_.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                if (it != fingers_.end()) return;
                std::vector<int> ids;
                for (const auto& [finger, used] : fingers_) ids.push_back(used);
                // The single pass below finds a gap only in ascending order: with 1, 2 and 4 in
                // use, id climbs to 3 and stays there.
                std::sort(ids.begin(), ids.end());
                int id = 1;
                for (int used : ids)
                    if (used == id) ++id;  // the smallest free id
                fingers_[e.tfinger.fingerId] = id;
                Pointer(K::Down, id, wx, wy, box, sw, sh, capture.mouse);
                // Pointer refused the press, so the finger is forgotten: its number is free again
                // and its later events stop at the lookup below.
                if (!pressed_.count(id)) fingers_.erase(e.tfinger.fingerId);
                return;
            }
            if (it == fingers_.end()) return;
            const int id = it->second;
            if (e.type == SDL_FINGERUP) {
                fingers_.erase(it);
                Pointer(K::Up, id, wx, wy, box, sw, sh, false);
            } else {
                Pointer(K::Move, id, wx, wy, box, sw, sh, false);
            }
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) return;
            Key(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN, capture.keyboard);
            return;
        case SDL_WINDOWEVENT:
            // Key-ups go elsewhere once focus is lost, and held keys would otherwise stick.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            return;
        default:
            return;
    }
}

// SDL keeps this address until the destructor removes the watch with the same pair of arguments,
// so the object must stay where it is.
RawFingers::RawFingers() { SDL_AddEventWatch(&RawFingers::Watch, this); }
RawFingers::~RawFingers() { SDL_DelEventWatch(&RawFingers::Watch, this); }

// SDL calls this as an event is added, possibly on another thread, hence the lock shared with
// Restore. The return value of a watch is ignored.
int RawFingers::Watch(void* self, SDL_Event* e) {
    if (e->type != SDL_FINGERDOWN && e->type != SDL_FINGERUP && e->type != SDL_FINGERMOTION) return 0;
    auto* me = static_cast<RawFingers*>(self);
    std::lock_guard lock(me->mutex_);
    // Events nobody takes off the queue (it was flushed) must not pile up.
    constexpr std::size_t kMaxSeen = 1024;
    if (me->seen_.size() >= kMaxSeen) me->seen_.pop_front();
    me->seen_.push_back({e->type, e->tfinger.touchId, e->tfinger.fingerId, e->tfinger.x, e->tfinger.y});
    return 0;
}

// Matches on type, touch device and finger, discarding entries on the way: with down, motion and
// up recorded, an up event drops the first two and takes the third's coordinates. Without a match
// the event stays unchanged, but the record is emptied.
bool RawFingers::Restore(SDL_Event& e) {
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERUP && e.type != SDL_FINGERMOTION) return false;
    std::lock_guard lock(mutex_);
    // The queue hands events out in the order they were pushed; skip what it dropped.
    while (!seen_.empty()) {
        const Seen s = seen_.front();
        seen_.pop_front();
        if (s.type == e.type && s.touchId == e.tfinger.touchId && s.fingerId == e.tfinger.fingerId) {
            e.tfinger.x = s.x;
            e.tfinger.y = s.y;
            return true;
        }
    }
    return false;
}

void InputBridge::Flush() {
    for (const PointerEvent& p : pending_) Input::PushPointer(p);
    pending_.clear();
}

void InputBridge::ReleaseAll() {
    for (const std::string& k : keys_) Input::SetKey(k, false);
    // With the set empty, a late key-up finds nothing to erase and is not reported twice.
    keys_.clear();
}

}  // namespace platform
