// What the lab's window shows of the kit's answers and toasts, on a recording
// debug UI (no window needed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kit-lab/KitAnswers.h"
#include "app/kit-lab/KitCallbacks.h"
#include "app/kit-lab/KitToasts.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Time.h"
#include "platform/render/DebugGui.h"
#include "platform/services/Services.h"

namespace {

using kitlab::KitAnswers;
using platform::RecordingDebugGui;
using Kind = RecordingDebugGui::Widget::Kind;

class KitAnswersTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::Services::Reset();
        KitAnswers::Clear();
    }
    void TearDown() override {
        KitAnswers::Clear();
        platform::Services::Reset();
        EngineTest::TearDown();
    }
    /// The pane's texts top to bottom (its title first).
    static std::vector<std::string> PaneTexts() {
        RecordingDebugGui gui;
        kitlab::KitAnswersPane::Draw(gui);
        std::vector<std::string> texts;
        for (const auto& w : gui.widgets()) {
            if (w.kind == Kind::Label) texts.push_back(w.text);
        }
        return texts;
    }
};

// Each callback the kit makes reaches the pane with its values and game time,
// the newest at the top, as the run's summary keeps it too.
TEST_F(KitAnswersTest, CallbacksShowNewestFirstWithTheirValuesAndTime) {
    kitlab::KitCallbacks callbacks;
    auto reward = callbacks.Recorder<bool>(3, "ShowRewardedAd reward");
    auto focus = callbacks.Recorder<bool>("SetGameFocusListener");
    focus(false);
    Frames(60);
    reward(true);

    EXPECT_EQ(callbacks.entries().size(), 2u) << "the summary keeps them as before";
    const std::vector<std::string> texts = PaneTexts();
    ASSERT_GE(texts.size(), 7u);
    EXPECT_EQ(texts[0], "Answers (newest first)");
    EXPECT_EQ(std::vector<std::string>(texts.begin() + 1, texts.begin() + 7),
              (std::vector<std::string>{"ShowRewardedAd reward", "1.00 s", "[true]",  //
                                        "SetGameFocusListener", "0.00 s", "[false]"}));
}

TEST_F(KitAnswersTest, KeepsTheNewestAndCutsLongValuesAtWholeCharacters) {
    for (std::size_t i = 0; i < KitAnswers::kKept + 5; ++i) KitAnswers::Add("answer " + std::to_string(i), "");
    ASSERT_EQ(KitAnswers::All().size(), KitAnswers::kKept);
    EXPECT_EQ(KitAnswers::All().front().what, "answer " + std::to_string(KitAnswers::kKept + 4));
    EXPECT_EQ(KitAnswers::All().back().what, "answer 5");

    // A long value of two-byte characters: the pane cuts it, never inside one.
    KitAnswers::Clear();
    std::string value;
    for (int i = 0; i < 400; ++i) value += "\xC3\xA9";  // é
    KitAnswers::Add("GetRemoteConfigStr", value);
    const std::vector<std::string> texts = PaneTexts();
    ASSERT_EQ(texts.size(), 4u);
    const std::string& shown = texts[3];
    ASSERT_LT(shown.size(), value.size());
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_EQ((shown.size() - 3) % 2, 0u) << "a character was split";
    EXPECT_EQ(KitAnswers::All().front().values, value) << "the answer itself stays whole";
}

// The host's toast shows the very text the kit sent, for a phone's short toast
// time, over every overlay added after it.
TEST_F(KitAnswersTest, TheHostsToastShowsItsTextOverEverything) {
    kitlab::KitToasts toasts;
    const int later = platform::DebugGui::AddDrawer([](platform::DebugGui& gui) {
        gui.Box({0, 0, 1080, 1920}, {0, 0, 0, 1});
    });
    platform::Services::Recorder().SetTime(platform::Time::time());
    platform::Services::Host().ShowToast("Reward granted: 50 coins");

    RecordingDebugGui gui;
    platform::DebugGui::DrawAll(gui);
    const auto* label = gui.Find(Kind::Label, "Reward granted: 50 coins");
    ASSERT_NE(label, nullptr) << "the toast's own text";
    ASSERT_FALSE(gui.widgets().empty());
    EXPECT_EQ(gui.widgets().front().rect, (platform::GuiRect{0, 0, 1080, 1920})) << "the later overlay first, the toast over it";

    Frames(static_cast<int>(kitlab::KitToasts::NativeSeconds * 60) + 2);
    gui.Clear();
    platform::DebugGui::DrawAll(gui);
    EXPECT_EQ(gui.Find(Kind::Label, "Reward granted: 50 coins"), nullptr) << "gone after its time";
    platform::DebugGui::RemoveDrawer(later);
}

}  // namespace
