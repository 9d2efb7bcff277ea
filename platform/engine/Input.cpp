/*
 * Buffers key and pointer input as it arrives and turns it into state that stays fixed for a
 * frame. SetKey and PushPointer only queue; BeginFrame takes the next change of each key and
 * pointer, rebuilds the down and up sets, and the queries read the result. Axis overrides skip the
 * queue and count at once. Everything lives in one State without locking, so feeding and reading
 * belong on one thread.
 */
#include "platform/engine/Input.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

namespace platform {
namespace {

// A key or a pointer changes at most once per frame: a press and its release
// fed between two frames become a press this frame and a release the next, so
// a quick tap is never lost to a component that looks once a frame.
constexpr std::size_t kMaxQueuedChanges = 8;  // per key; mashing beyond this drops whole taps

struct State {
    std::map<std::string, std::deque<bool>, std::less<>> keyChanges;  // fed, not yet seen
    std::set<std::string, std::less<>> held, down, up;
    std::map<std::string, float, std::less<>> axisOverride;
    std::vector<PointerEvent> fedPointer, framePointer;
    bool mouse[3] = {false, false, false}, mouseDown[3] = {false, false, false}, mouseUp[3] = {false, false, false};
    Vector2 fedMousePos, mousePos;
};

State& S() {
    static State s;
    return s;
}

std::string MouseKey(int b) { return "mouse " + std::to_string(b); }

const std::map<std::string, std::vector<std::string>, std::less<>>& Buttons() {
    static const std::map<std::string, std::vector<std::string>, std::less<>> m = {
        {"Jump", {"space"}}, {"Fire1", {"left ctrl", "mouse 0"}}, {"Submit", {"return", "enter"}}, {"Cancel", {"escape"}}};
    return m;
}

struct AxisKeys {
    std::vector<std::string> negative, positive;
};
const std::map<std::string, AxisKeys, std::less<>>& Axes() {
    static const std::map<std::string, AxisKeys, std::less<>> m = {{"Horizontal", {{"left", "a"}, {"right", "d"}}},
                                                                  {"Vertical", {{"down", "s"}, {"up", "w"}}}};
    return m;
}

template <typename Set>
bool AnyIn(const Set& s, const std::vector<std::string>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return s.count(k) > 0; });
}

bool IsChange(PointerEvent::Kind k) { return k != PointerEvent::Kind::Move; }

}  // namespace

bool Input::GetKey(std::string_view key) { return S().held.count(key) > 0; }
bool Input::GetKeyDown(std::string_view key) { return S().down.count(key) > 0; }
bool Input::GetKeyUp(std::string_view key) { return S().up.count(key) > 0; }

float Input::GetAxis(std::string_view axis) {
    State& s = S();
    if (auto it = s.axisOverride.find(axis); it != s.axisOverride.end()) return std::clamp(it->second, -1.0f, 1.0f);
    auto it = Axes().find(axis);
    if (it == Axes().end()) return 0;
    // Each side counts once however many of its keys are held: left with a gives -1, left with d
    // gives 0.
    float v = 0;
    if (AnyIn(s.held, it->second.negative)) v -= 1;
    if (AnyIn(s.held, it->second.positive)) v += 1;
    return v;
}

bool Input::GetButton(std::string_view b) {
    auto it = Buttons().find(b);
    return it != Buttons().end() && AnyIn(S().held, it->second);
}
bool Input::GetButtonDown(std::string_view b) {
    auto it = Buttons().find(b);
    return it != Buttons().end() && AnyIn(S().down, it->second);
}
bool Input::GetButtonUp(std::string_view b) {
    auto it = Buttons().find(b);
    return it != Buttons().end() && AnyIn(S().up, it->second);
}

bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouse[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mouseUp[b]; }
Vector2 Input::mousePosition() { return S().mousePos; }
const std::vector<PointerEvent>& Input::pointerEvents() { return S().framePointer; }

void Input::SetKey(std::string_view key, bool down) {
    State& s = S();
    auto it = s.keyChanges.find(key);
    // Compares with the newest queued state, or with held when nothing is queued, so repeats are
    // dropped and a queue alternates between press and release.
    const bool last = it != s.keyChanges.end() && !it->second.empty() ? it->second.back() : s.held.count(key) > 0;
    if (last == down) return;
    if (it == s.keyChanges.end()) it = s.keyChanges.emplace(std::string(key), std::deque<bool>{}).first;
    std::deque<bool>& q = it->second;
    // With eight queued and the last a release, a new press removes that release; the seventh
    // entry, a press, is then the final state.
    if (q.size() >= kMaxQueuedChanges) {
        // Drop the newest whole tap rather than grow without end; the last state still wins.
        q.pop_back();
        return;
    }
    q.push_back(down);
}

// Stored as given and clamped to -1..1 on reading; it hides the axis keys until cleared or Reset.
void Input::SetAxisOverride(std::string_view axis, float value) { S().axisOverride[std::string(axis)] = value; }
void Input::ClearAxisOverride(std::string_view axis) {
    if (auto it = S().axisOverride.find(axis); it != S().axisOverride.end()) S().axisOverride.erase(it);
}

void Input::PushPointer(PointerEvent e) {
    State& s = S();
    s.fedMousePos = e.position;
    s.fedPointer.push_back(e);
}

void Input::BeginFrame() {
    State& s = S();
    s.down.clear();
    s.up.clear();
    for (auto it = s.keyChanges.begin(); it != s.keyChanges.end();) {
        // An entry exists only while its queue holds something: SetKey pushes right after making
        // one and the erase below removes drained ones, so front has a value.
        const bool press = it->second.front();
        it->second.pop_front();
        (press ? s.down : s.up).insert(it->first);
        if (press) s.held.insert(it->first);
        else s.held.erase(it->first);
        it = it->second.empty() ? s.keyChanges.erase(it) : std::next(it);
    }
    for (int b = 0; b < 3; ++b) s.mouseDown[b] = s.mouseUp[b] = false;
    // Each pointer goes down or up at most once a frame; what follows waits, in order.
    std::vector<PointerEvent> now, later;
    std::set<int> changed, waiting;
    for (const PointerEvent& e : s.fedPointer) {
        // Once one event of a pointer waits, its later ones wait too, moves included, or they
        // would overtake it. Down, Up, Move, Down fed together for one pointer come out as Down in
        // the first frame, Up and Move in the second, and Down in the third.
        if (waiting.count(e.pointerId) || (IsChange(e.kind) && changed.count(e.pointerId))) {
            waiting.insert(e.pointerId);
            later.push_back(e);
            continue;
        }
        if (IsChange(e.kind)) changed.insert(e.pointerId);
        now.push_back(e);
        // Pointer 0 doubles as mouse button 0 and as the key "mouse 0", which is how Fire1 reacts
        // to it. This must follow the clearing of down and up above, or the change would be wiped
        // before anyone could read it.
        if (e.pointerId == 0 && IsChange(e.kind)) {
            const bool pressed = e.kind == PointerEvent::Kind::Down;
            (pressed ? s.mouseDown[0] : s.mouseUp[0]) = true;
            s.mouse[0] = pressed;
            if (pressed) s.held.insert(MouseKey(0));
            else s.held.erase(MouseKey(0));
            (pressed ? s.down : s.up).insert(MouseKey(0));
        }
    }
    // The position goes with what was handed over: the last event of this frame.
    s.mousePos = later.empty() ? s.fedMousePos : (now.empty() ? s.mousePos : now.back().position);
    s.framePointer = std::move(now);
    // Replaced only after the loop, which iterates over it. Waiting events stay ahead of those
    // pushed before the next frame.
    s.fedPointer = std::move(later);
}

// Drops queued input, held keys and axis overrides alike; keys held until now simply read as not
// held, with no up reported.
void Input::Reset() { S() = State(); }

}  // namespace platform
