/*
 * Runs the registered drawers from the bottom layer up and decides which of them a pointer press
 * belongs to. While drawing, widgets claim rectangles through Block, and DrawAll turns the claims
 * of a finished pass into lastBlocks. Presses are tested against that finished pass, because the
 * drawers above the running one have not claimed anything yet in the current one.
 * RecordingDebugGui notes widgets in a list and plays presses by caption. The drawers and claims
 * are shared by all DebugGui objects.
 */
#include "platform/render/DebugGui.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

struct Entry {
    int id;
    int layer;
    DebugGui::Drawer drawer;
};

struct Claim {
    int id;    // the drawer's
    int rank;  // its place in the pass, bottom first
    GuiRect rect;
};

struct Drawers {
    std::vector<Entry> list;  // in drawing order
    // Starts at 1 because 0 in `drawing` stands for no drawer.
    int nextId = 1;
    /// The drawer running now: its id and rank (0 outside DrawAll: a direct call sits below every drawer).
    int drawing = 0;
    int rank = 0;
    /// The pass being drawn, and the last finished one.
    std::vector<Claim> blocks, lastBlocks;
};

// The right and bottom edges are outside, so two rectangles that touch do not both contain a point
// on their shared edge.
bool Inside(const GuiRect& r, Vector2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

Drawers& TheDrawers() {
    static Drawers drawers;
    return drawers;
}

}  // namespace

int DebugGui::AddDrawer(Drawer drawer, int layer) {
    Drawers& d = TheDrawers();
    // Goes before the first higher layer, thus after its equals: adding layer 0 to layers 0, 0, 5
    // puts it third, drawn over the other two of layer 0.
    auto at = std::find_if(d.list.begin(), d.list.end(), [layer](const Entry& e) { return e.layer > layer; });
    d.list.insert(at, Entry{d.nextId, layer, std::move(drawer)});
    return d.nextId++;
}

void DebugGui::RemoveDrawer(int id) {
    std::erase_if(TheDrawers().list, [id](const Entry& e) { return e.id == id; });
}

bool DebugGui::HasDrawers() { return !TheDrawers().list.empty(); }

void DebugGui::DrawAll(DebugGui& gui) {
    Drawers& d = TheDrawers();
    // Also throws away claims made outside a pass since the last one.
    d.blocks.clear();
    // A drawer may add or remove drawers (a panel closing itself): walk a copy.
    const auto list = d.list;
    int rank = 0;
    // Because of the copy, a drawer removed during the pass may still run once more, and one added
    // runs from the next pass on.
    for (const Entry& e : list) {
        d.drawing = e.id;
        d.rank = ++rank;
        if (e.drawer) e.drawer(gui);
    }
    d.drawing = d.rank = 0;
    // A removed drawer's blocks go with it.
    std::erase_if(d.blocks, [&d](const Claim& b) {
        return std::none_of(d.list.begin(), d.list.end(), [&b](const Entry& e) { return e.id == b.id; });
    });
    d.lastBlocks = std::move(d.blocks);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    d.blocks.clear();
}

bool DebugGui::TakesPointer(Vector2 framePoint) {
    const auto& blocks = TheDrawers().lastBlocks;
    return std::any_of(blocks.begin(), blocks.end(), [framePoint](const Claim& b) { return Inside(b.rect, framePoint); });
}

void DebugGui::ClearBlocks() {
    TheDrawers().blocks.clear();
    TheDrawers().lastBlocks.clear();
}

bool DebugGui::Reachable(Vector2 framePoint) const {
    const Drawers& d = TheDrawers();
    if (d.drawing == 0) return true;  // drawn on its own, outside a pass: nothing lies over it
    return std::none_of(d.lastBlocks.begin(), d.lastBlocks.end(), [&](const Claim& b) {
        // Ranks can shift between passes. If a drawer below is removed, a drawer of rank 3 now
        // runs as 2, and its own old claims would seem to lie above it without the id test.
        return b.id != d.drawing && b.rank > d.rank && Inside(b.rect, framePoint);
    });
}

GuiPointer DebugGui::pointer() const {
    GuiPointer p = RawPointer();
    // Just the press is withheld; the position stays readable under a higher drawer.
    if (p.pressed && !Reachable(p.position)) p.pressed = false;
    return p;
}

void DebugGui::Block(const GuiRect& rect) {
    GuiRect r = Place(rect);
    // Inside a scroll view the part in sight is claimed and no more. A row placed at y 140 with
    // height 20, in a view from 100 to 150, claims 140 to 150; a row scrolled out claims nothing.
    if (inScroll_) {
        const float left = std::max(r.x, view_.x), top = std::max(r.y, view_.y);
        const float right = std::min(r.x + r.width, view_.x + view_.width);
        const float bottom = std::min(r.y + r.height, view_.y + view_.height);
        if (!(right > left && bottom > top)) return;
        r = {left, top, right - left, bottom - top};
    }
    TheDrawers().blocks.push_back({TheDrawers().drawing, TheDrawers().rank, r});
}

// One view is held at a time: another call replaces it. `view` is taken as frame coordinates and
// does not pass through Place.
void DebugGui::EnterScroll(const GuiRect& view, Vector2 scroll) {
    inScroll_ = true;
    view_ = view;
    scroll_ = scroll;
}

GuiRect DebugGui::Place(const GuiRect& rect) const {
    if (!inScroll_) return rect;
    // Content coordinates to frame coordinates: a row at y 200, scrolled by 180 in a view at y
    // 100, lands at 120.
    return {rect.x + view_.x - scroll_.x, rect.y + view_.y - scroll_.y, rect.width, rect.height};
}

void RecordingDebugGui::Box(const GuiRect& rect, Color fill) {
    widgets_.push_back({Widget::Kind::Box, Place(rect), Clip(), {}, {}, fill});
}

void RecordingDebugGui::Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    widgets_.push_back({Widget::Kind::Label, Place(rect), Clip(),
                        std::string(text), style, {}});
}

bool RecordingDebugGui::Button(const GuiRect& rect, std::string_view caption, const GuiStyle& style) {
    const GuiRect placed = Place(rect);
    widgets_.push_back({Widget::Kind::Button, placed, Clip(),
                        std::string(caption), style, {}});
    // Gets the original rectangle, since Block places it itself; `placed` would be shifted twice
    // in a scroll view.
    Block(rect);
    if (press_.empty() || press_ != caption) return false;
    // The press is used up by the first button with this caption, even when a higher drawer covers
    // it and the answer is false.
    press_.clear();
    // A press that lands on a drawer above this one is that drawer's.
    return Reachable({placed.x + placed.width / 2, placed.y + placed.height / 2});
}

void RecordingDebugGui::BeginScrollView(const GuiRect& view, Vector2 scroll) { EnterScroll(view, scroll); }

void RecordingDebugGui::EndScrollView() { LeaveScroll(); }

// Gives the first match in drawing order, or null. The text has to match exactly, and boxes are
// recorded with an empty one.
const RecordingDebugGui::Widget* RecordingDebugGui::Find(Widget::Kind kind, std::string_view text) const {
    for (const Widget& w : widgets_) {
        if (w.kind == kind && w.text == text) return &w;
    }
    return nullptr;
}

}  // namespace platform
