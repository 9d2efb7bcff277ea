/*
 * Runs a toast through simulated frames, 60 to the second, to pin when it shows and hides. Each
 * toast gets one frame after it is made, in which it hides itself or, as a second one, is removed;
 * ShowToast then reaches the remaining one through the static front.
 */
#include <gtest/gtest.h>

#include "kit/core/ZBToast.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace kit {
namespace {

class ZBToastTest : public enginetest::EngineTest {
protected:
    ZBToast* MakeToast(const char* name = "Toast") {
        GameObject* go = GameObject::Create(name);
        label_ = go->AddComponent<Text>();
        ZBToast* toast = go->AddComponent<ZBToast>();
        toast->toastText = label_;
        return toast;
    }
    bool Shown(ZBToast* t) { return t->gameObject()->activeSelf(); }
    // The label of the latest MakeToast call; a test with two toasts must save the first label
    // before making the second.
    Text* label_ = nullptr;
};

TEST_F(ZBToastTest, ShowsForTwoSecondsThenHides) {
    ZBToast* toast = MakeToast();
    Frames(1);
    EXPECT_FALSE(Shown(toast));  // hidden at start
    ZBToast::ShowToast("saved");
    EXPECT_TRUE(Shown(toast));
    EXPECT_EQ(label_->text, "saved");
    Frames(110);  // 1.83 s
    EXPECT_TRUE(Shown(toast));
    Frames(15);  // past 2 s
    EXPECT_FALSE(Shown(toast));
}

// A newer message gets its full two seconds: the older show's timer never hides it.
TEST_F(ZBToastTest, ANewMessageRestartsTheHideTimer) {
    ZBToast* toast = MakeToast();
    Frames(1);
    ZBToast::ShowToast("first");
    Frames(60);  // 1 s
    ZBToast::ShowToast("second");
    EXPECT_EQ(label_->text, "second");
    Frames(66);  // 2.1 s after the first: its timer would have hidden the toast
    EXPECT_TRUE(Shown(toast));
    Frames(60);  // 2.1 s after the second
    EXPECT_FALSE(Shown(toast));
}

TEST_F(ZBToastTest, StaysWhileGameTimeStands) {
    ZBToast* toast = MakeToast();
    Frames(1);
    ZBToast::ShowToast("paused");
    Time::set_timeScale(0);
    // At normal speed 300 frames are five seconds, well past the hide time, so only the zero time
    // scale keeps the toast up.
    Frames(300);
    EXPECT_TRUE(Shown(toast));
    Time::set_timeScale(1);
    // 130 frames are about 2.17 s, enough for a full two seconds of game time.
    Frames(130);
    EXPECT_FALSE(Shown(toast));
}

TEST_F(ZBToastTest, TheFirstToastStaysTheOneAndWithoutAToastNothingBreaks) {
    {
        LogCapture log;
        ZBToast::ShowToast("nobody");
        EXPECT_TRUE(log.Contains("no toast in the scene"));
    }
    ZBToast* first = MakeToast("First");
    Text* firstLabel = label_;
    // A handle, since the second object is destroyed during the next frame: the handle then tests
    // false, where a plain pointer would dangle.
    Handle<GameObject> second(MakeToast("Second")->gameObject());
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(ZBToast::Instance(), first);
    ZBToast::ShowToast("x");
    EXPECT_EQ(firstLabel->text, "x");
}

}  // namespace
}  // namespace kit
