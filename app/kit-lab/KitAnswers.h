#pragma once
#include <cstddef>
#include <deque>
#include <string>

#include "platform/render/DebugGui.h"

namespace kitlab {

/// What the kit answered during the run, newest first, for the lab's window:
/// each callback the facade made with its values, each operation's return
/// value, each backend answer and each press of the login demo's buttons, with
/// the game time it came at. Main thread (the kit answers there).
class KitAnswers {
public:
    struct Answer {
        double t = 0;
        std::string what;
        std::string values;
    };
    /// Keeps the newest this many: a long session only scrolls the oldest away.
    static constexpr std::size_t kKept = 200;

    /// Files an answer at the run's game time.
    static void Add(std::string what, std::string values);
    /// Newest first.
    static const std::deque<Answer>& All();
    static void Clear();
};

/// The answers drawn as a pane on the lab's window, newest at the top; rows
/// that do not fit scroll out at the bottom. Drawn while it lives, over
/// what was added before it (the lab's buttons, the ads). Takes no press.
class KitAnswersPane {
public:
    KitAnswersPane();
    ~KitAnswersPane();
    KitAnswersPane(const KitAnswersPane&) = delete;
    KitAnswersPane& operator=(const KitAnswersPane&) = delete;

    /// Where the pane sits on the 1080 x 1920 frame (pixels from the top-left).
    static platform::GuiRect Area();
    static void Draw(platform::DebugGui& gui);

private:
    int drawer_ = 0;
};

}  // namespace kitlab
