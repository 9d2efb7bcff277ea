/*
 * Keeps a bounded list of texts with their game times and draws it as a pane. Add, All and Clear
 * share one static deque, so answers can be filed with no pane alive and outlast any pane. While a
 * pane lives, its registered drawer reads that list anew on each pass.
 */
#include "app/kit-lab/KitAnswers.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/Time.h"

namespace kitlab {

namespace {

// Built on first use, so it is ready however early the first Add comes.
std::deque<KitAnswers::Answer>& Store() {
    static std::deque<KitAnswers::Answer> answers;
    return answers;
}

constexpr float kTitleHeight = 64, kRowHeight = 34, kFont = 24, kPad = 16, kTimeWidth = 100;
/// About this many characters of the font above fill a row of the pane, and its values' part.
constexpr std::size_t kNameCharacters = 38, kValuesCharacters = 30;
/// A row's values are cut here: the summary keeps them whole.
constexpr std::size_t kShownCharacters = 160;

std::string Seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", t);
    return text;
}

/// Whole UTF-8 characters only, so a cut never splits one.
std::string Cut(const std::string& text, std::size_t characters) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // The cut comes at the first character past the limit: with a limit of 3, "abcd" gives
        // "abc..." while "abc" stays whole.
        if (count++ == characters) return text.substr(0, i) + "...";
    }
    return text;
}

}  // namespace

void KitAnswers::Add(std::string what, std::string values) {
    auto& answers = Store();
    // Rounded to milliseconds: 1.23456 is kept as 1.235.
    answers.push_front({std::round(platform::Time::time() * 1000.0) / 1000.0, std::move(what), std::move(values)});
    if (answers.size() > kKept) answers.pop_back();
}

const std::deque<KitAnswers::Answer>& KitAnswers::All() { return Store(); }

void KitAnswers::Clear() { Store().clear(); }

// Draw is static and the lambda captures nothing, so the drawer needs no pointer to the pane.
KitAnswersPane::KitAnswersPane() { drawer_ = platform::DebugGui::AddDrawer([](platform::DebugGui& gui) { Draw(gui); }); }

KitAnswersPane::~KitAnswersPane() { platform::DebugGui::RemoveDrawer(drawer_); }

platform::GuiRect KitAnswersPane::Area() { return {540, 1070, 520, 700}; }

void KitAnswersPane::Draw(platform::DebugGui& gui) {
    const platform::GuiRect area = Area();
    gui.Box(area, {0.07f, 0.08f, 0.11f, 1});
    platform::GuiStyle title;
    title.fontSize = 30;
    title.bold = true;
    title.textColor = {1, 1, 1, 1};
    gui.Label({area.x + kPad, area.y + kPad, area.width - 2 * kPad, kTitleHeight - kPad}, "Answers (newest first)", title);

    platform::GuiStyle time, text;
    time.fontSize = text.fontSize = kFont;
    time.textColor = {0.6f, 0.7f, 0.85f, 1};
    text.textColor = {0.95f, 0.95f, 0.95f, 1};
    if (KitAnswers::All().empty()) {
        gui.Label({area.x + kPad, area.y + kTitleHeight + 8, area.width - 2 * kPad, kRowHeight * 3},
                  "Press a button: what the kit answers shows here.", time);
        return;
    }
    // An answer: its name across the pane, then its time and values below it;
    // each wraps onto a second row at most.
    const platform::GuiRect list{area.x, area.y + kTitleHeight, area.width, area.height - kTitleHeight};
    const float nameWidth = area.width - 2 * kPad, valuesWidth = nameWidth - kTimeWidth;
    // Counts bytes: 38 in a name take one row and 39 take two, and accented letters get there
    // sooner.
    auto rows = [](const std::string& s, std::size_t perRow) { return s.size() > perRow ? 2.0f : 1.0f; };
    // Labels inside are placed from the list's own corner, hence kPad and y without the area's
    // offset.
    gui.BeginScrollView(list, {0, 0});
    float y = 4;
    for (const KitAnswers::Answer& a : KitAnswers::All()) {
        // Later answers would start below the visible list, so they are not laid out.
        if (y >= list.height) break;
        const float nameHeight = rows(a.what, kNameCharacters) * kRowHeight;
        gui.Label({kPad, y, nameWidth, nameHeight}, a.what, text);
        y += nameHeight;
        gui.Label({kPad, y, kTimeWidth, kRowHeight}, Seconds(a.t), time);
        const std::string values = Cut(a.values, kShownCharacters);
        const float valuesHeight = rows(values, kValuesCharacters) * kRowHeight;
        gui.Label({kPad + kTimeWidth, y, valuesWidth, valuesHeight}, values, time);
        y += valuesHeight + 10;
    }
    gui.EndScrollView();
}

}  // namespace kitlab
