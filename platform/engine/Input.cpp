#include "platform/engine/Input.h"

#include <algorithm>
#include <map>
#include <set>

namespace platform {
namespace {

struct State {
    std::set<std::string, std::less<>> fedKeys;  // held now, per the back end
    std::set<std::string, std::less<>> held, down, up;
    std::map<std::string, float, std::less<>> axisOverride;
    std::vector<PointerEvent> fedPointer, framePointer;
    bool fedMouse[3] = {false, false, false};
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

}  // namespace

bool Input::GetKey(std::string_view key) { return S().held.count(key) > 0; }
bool Input::GetKeyDown(std::string_view key) { return S().down.count(key) > 0; }
bool Input::GetKeyUp(std::string_view key) { return S().up.count(key) > 0; }

float Input::GetAxis(std::string_view axis) {
    State& s = S();
    if (auto it = s.axisOverride.find(axis); it != s.axisOverride.end()) return std::clamp(it->second, -1.0f, 1.0f);
    auto it = Axes().find(axis);
    if (it == Axes().end()) return 0;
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
    if (down) S().fedKeys.emplace(key);
    else if (auto it = S().fedKeys.find(key); it != S().fedKeys.end()) S().fedKeys.erase(it);
}

void Input::SetAxisOverride(std::string_view axis, float value) { S().axisOverride[std::string(axis)] = value; }
void Input::ClearAxisOverride(std::string_view axis) {
    if (auto it = S().axisOverride.find(axis); it != S().axisOverride.end()) S().axisOverride.erase(it);
}

void Input::PushPointer(PointerEvent e) {
    State& s = S();
    s.fedMousePos = e.position;
    if (e.pointerId == 0 && e.kind != PointerEvent::Kind::Move) {
        s.fedMouse[0] = e.kind == PointerEvent::Kind::Down;
        SetKey(MouseKey(0), s.fedMouse[0]);
    }
    s.fedPointer.push_back(e);
}

void Input::BeginFrame() {
    State& s = S();
    s.down.clear();
    s.up.clear();
    for (auto& k : s.fedKeys)
        if (!s.held.count(k)) s.down.insert(k);
    for (auto& k : s.held)
        if (!s.fedKeys.count(k)) s.up.insert(k);
    s.held = s.fedKeys;
    for (int b = 0; b < 3; ++b) {
        s.mouseDown[b] = s.fedMouse[b] && !s.mouse[b];
        s.mouseUp[b] = !s.fedMouse[b] && s.mouse[b];
        s.mouse[b] = s.fedMouse[b];
    }
    // A press and release inside one frame still shows as down and up.
    for (auto& e : s.fedPointer) {
        if (e.pointerId != 0) continue;
        if (e.kind == PointerEvent::Kind::Down) s.mouseDown[0] = true;
        if (e.kind == PointerEvent::Kind::Up) s.mouseUp[0] = true;
    }
    s.mousePos = s.fedMousePos;
    s.framePointer = std::move(s.fedPointer);
    s.fedPointer.clear();
}

void Input::Reset() { S() = State(); }

}  // namespace platform
