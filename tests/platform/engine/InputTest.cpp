// Input's frame latching: whatever is fed between two frames, a key or a
// pointer changes at most once a frame, so no press is lost to a component
// that looks once a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Input.h"

using namespace platform;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    /// "h" held, "d" down, "u" up this frame, for `key`.
    static std::string KeyFrame(const char* key) {
        Input::BeginFrame();
        std::string s;
        if (Input::GetKey(key)) s += "h";
        if (Input::GetKeyDown(key)) s += "d";
        if (Input::GetKeyUp(key)) s += "u";
        return s;
    }
    static std::string PointerFrame() {
        Input::BeginFrame();
        std::string s;
        for (const PointerEvent& e : Input::pointerEvents())
            s += (e.kind == PointerEvent::Kind::Down ? "D" : e.kind == PointerEvent::Kind::Up ? "U" : "M") +
                 std::to_string(e.pointerId) + " ";
        return s;
    }
};

TEST_F(InputTest, KeyChangesFedBetweenFramesAreSeenOneAFrame) {
    struct Case {
        const char* name;
        std::vector<bool> fed;  // SetKey calls before the first frame
        std::vector<std::string> frames;
    } cases[] = {
        {"press", {true}, {"hd", "h", "h"}},
        {"tap", {true, false}, {"hd", "u", ""}},
        {"double tap", {true, false, true, false}, {"hd", "u", "hd", "u", ""}},
        {"repeated downs count once", {true, true, true}, {"hd", "h"}},
        {"release of a key never pressed", {false}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        for (bool down : c.fed) Input::SetKey("space", down);
        for (const std::string& want : c.frames) EXPECT_EQ(KeyFrame("space"), want);
    }
    // Held, then let go and pressed again between two frames: not a silent no-change.
    Input::Reset();
    Input::SetKey("a", true);
    KeyFrame("a");
    Input::SetKey("a", false);
    Input::SetKey("a", true);
    EXPECT_EQ(KeyFrame("a"), "u");
    EXPECT_EQ(KeyFrame("a"), "hd");
}

TEST_F(InputTest, MashingBetweenTwoFramesStaysBoundedAndEndsInTheLastState) {
    for (int i = 0; i < 1000; ++i) {
        Input::SetKey("d", true);
        Input::SetKey("d", false);
    }
    Input::SetKey("d", true);
    int frames = 0;
    std::string last;
    while ((last = KeyFrame("d")) != "h" && frames < 100) ++frames;
    EXPECT_LT(frames, 20) << "a burst is worked off in a few frames";
    EXPECT_TRUE(Input::GetKey("d")) << "held, as the last feed said";
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
}

TEST_F(InputTest, EachPointerGoesDownOrUpOnceAFrameAndTheRestWaitsInOrder) {
    using K = PointerEvent::Kind;
    Input::PushPointer({K::Down, 0, {10, 10}});
    Input::PushPointer({K::Down, 1, {20, 20}});
    Input::PushPointer({K::Up, 0, {10, 10}});   // waits
    Input::PushPointer({K::Move, 1, {25, 25}});
    Input::PushPointer({K::Up, 1, {30, 30}});   // waits
    Input::PushPointer({K::Down, 0, {40, 40}}); // waits behind pointer 0's release
    EXPECT_EQ(PointerFrame(), "D0 D1 M1 ");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(PointerFrame(), "U0 U1 ");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(PointerFrame(), "D0 ");
    EXPECT_EQ(Input::mousePosition(), Vector2(40, 40));
    EXPECT_EQ(PointerFrame(), "");
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetButton("Fire1")) << "the left button is a key of Fire1";
}

}  // namespace
