#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/engine/Input.h"
#include "platform/render/InputBridge.h"
#include "platform/render/Letterbox.h"

using namespace platform;

namespace {

constexpr float kW = 1080, kH = 1920;

TEST(Letterbox, FitsThePhoneScreenAndMapsWindowPointsOntoIt) {
    struct Case {
        float winW, winH;
        Letterbox expect;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},     // same shape: no bars
        {1000, 960, {230, 0, 540, 960}},  // wide: bars left and right
        {540, 1000, {0, 20, 540, 960}},   // tall: bars above and below
        {2160, 3840, {0, 0, 2160, 3840}}, // scaled up too
    };
    for (const Case& c : cases) {
        const Letterbox b = Letterbox::Fit(kW, kH, c.winW, c.winH);
        EXPECT_FLOAT_EQ(b.x, c.expect.x) << c.winW << "x" << c.winH;
        EXPECT_FLOAT_EQ(b.y, c.expect.y);
        EXPECT_FLOAT_EQ(b.width, c.expect.width);
        EXPECT_FLOAT_EQ(b.height, c.expect.height);
        // Top-left of the picture is the screen's (0, height); bottom-right is (width, 0).
        EXPECT_EQ(b.ToScreen(b.x, b.y, kW, kH), Vector2(0, kH));
        EXPECT_EQ(b.ToScreen(b.x + b.width, b.y + b.height, kW, kH), Vector2(kW, 0));
    }
    EXPECT_TRUE(Letterbox::Fit(kW, kH, 0, 100).empty());
    EXPECT_FALSE(Letterbox::Fit(kW, kH, 0, 100).Contains(0, 0));
    const Letterbox wide = Letterbox::Fit(kW, kH, 1000, 960);
    EXPECT_FALSE(wide.Contains(100, 500));  // on the left bar
    EXPECT_EQ(wide.ToScreenClamped(100, -50, kW, kH), Vector2(0, kH));
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = fx;
    e.tfinger.y = fy;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class InputBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // A 1000x960 window: the screen is 540x960 at x 230, half size.
    void Feed(const SDL_Event& e, InputBridge::Capture capture = {}) {
        bridge.Handle(e, Letterbox::Fit(kW, kH, 1000, 960), kW, kH, capture);
    }
    std::vector<PointerEvent> Frame() {
        bridge.Flush();
        Input::BeginFrame();
        return Input::pointerEvents();
    }
    InputBridge bridge;
};

std::string Describe(const std::vector<PointerEvent>& events) {
    std::string s;
    for (const PointerEvent& e : events)
        s += std::string(e.kind == PointerEvent::Kind::Down ? "D" : e.kind == PointerEvent::Kind::Up ? "U" : "M") +
             std::to_string(e.pointerId) + "(" + std::to_string(static_cast<int>(e.position.x)) + "," +
             std::to_string(static_cast<int>(e.position.y)) + ") ";
    return s;
}

TEST_F(InputBridgeTest, MouseBecomesPointerZeroInScreenPixelsAndBarsAreNotTouches) {
    Feed(Mouse(SDL_MOUSEMOTION, 300, 100));
    Feed(Mouse(SDL_MOUSEMOTION, 500, 480));        // merged with the move before
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 500, 480));     // centre of the screen
    Feed(Mouse(SDL_MOUSEBUTTONUP, 900, 1200));      // released beyond the bottom-right bar: clamped
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 480));     // on the left bar: dropped...
    Feed(Mouse(SDL_MOUSEBUTTONUP, 100, 480));       // ...with its release
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_RIGHT));  // only the left button touches
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // SDL's copy of a touch
    // A click within one frame: down this frame, its release the next.
    EXPECT_EQ(Describe(Frame()), "M0(540,960) D0(540,960) ");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Describe(Frame()), "U0(1080,0) ");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputBridgeTest, FingersTakeTheSmallestFreePointerIds) {
    Feed(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERDOWN, 88, 0.5f, 0.25f));
    Feed(Finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERDOWN, 99, 0.5f, 1.0f));  // reuses id 1
    Feed(Finger(SDL_FINGERDOWN, 55, 0.05f, 0.5f));  // on the bar: no id taken
    Feed(Finger(SDL_FINGERUP, 55, 0.05f, 0.5f));
    // Each pointer id changes once a frame; the rest follows in order.
    EXPECT_EQ(Describe(Frame()), "D1(540,960) D2(540,1440) ");
    EXPECT_EQ(Describe(Frame()), "U1(540,960) ");
    EXPECT_EQ(Describe(Frame()), "D1(540,0) ");
}

TEST_F(InputBridgeTest, KeysUseEngineNamesAndAreAlwaysLetGo) {
    Feed(Key(SDL_KEYDOWN, SDLK_RIGHT));
    Feed(Key(SDL_KEYDOWN, SDLK_SPACE));
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    EXPECT_TRUE(Input::GetButtonDown("Jump"));

    // The console takes the keyboard: new presses stay out, held keys still come up.
    InputBridge::Capture console{false, true};
    Feed(Key(SDL_KEYDOWN, SDLK_a), console);
    Feed(Key(SDL_KEYUP, SDLK_RIGHT), console);
    Feed(Key(SDL_KEYDOWN, SDLK_SPACE, true));  // a repeat is no new press
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_FALSE(Input::GetKey("a"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Feed(focus);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));

    EXPECT_EQ(InputBridge::KeyName(SDLK_LCTRL), "left ctrl");
    EXPECT_EQ(InputBridge::KeyName(SDLK_KP_ENTER), "enter");
    EXPECT_EQ(InputBridge::KeyName(SDLK_RETURN), "return");
    EXPECT_EQ(InputBridge::KeyName(SDLK_w), "w");
}

TEST_F(InputBridgeTest, APressTheConsoleTakesNeverReachesTheGame) {
    InputBridge::Capture console{true, false};
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 500, 480), console);
    Feed(Mouse(SDL_MOUSEBUTTONUP, 500, 480));
    EXPECT_EQ(Describe(Frame()), "");
}

}  // namespace
