/*
 * Logs frame numbers and quit calls into one list, so the order shows that listeners hear the end
 * of a run after its last frame, whether Quit or the frame limit ended it.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineFixture.h"

namespace enginetest {

using platform::Application;

class ApplicationTest : public EngineTest {};

TEST_F(ApplicationTest, QuitListenersHearTheEndOfEachRunOnceAfterItsLastFrame) {
    std::vector<std::string> heard;
    platform::RunOptions run;
    run.beforeFrame = [&](std::int64_t frame) {
        heard.push_back("frame " + std::to_string(frame));
        if (frame == 1) Application::Quit(0);
    };
    const int id = Application::AddQuitListener([&] { heard.push_back("quit"); });
    Application::Run(run);
    EXPECT_EQ(heard, (std::vector<std::string>{"frame 0", "frame 1", "quit"}));

    // The listener must survive this Reset, since the next run still expects quit.
    Application::Reset();
    run.maxFrames = 1;  // the frame limit ends a run too
    heard.clear();
    Application::Run(run);
    EXPECT_EQ(heard, (std::vector<std::string>{"frame 0", "quit"}));

    Application::RemoveQuitListener(id);
    heard.clear();
    Application::Run(run);
    EXPECT_EQ(heard, std::vector<std::string>{"frame 0"});
}

}  // namespace enginetest
