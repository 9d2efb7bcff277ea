#include "platform/render/DebugGui.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

struct Drawers {
    std::vector<std::pair<int, DebugGui::Drawer>> list;
    int nextId = 1;
};

Drawers& TheDrawers() {
    static Drawers drawers;
    return drawers;
}

}  // namespace

int DebugGui::AddDrawer(Drawer drawer) {
    Drawers& d = TheDrawers();
    d.list.emplace_back(d.nextId, std::move(drawer));
    return d.nextId++;
}

void DebugGui::RemoveDrawer(int id) {
    auto& list = TheDrawers().list;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e.first == id; }), list.end());
}

bool DebugGui::HasDrawers() { return !TheDrawers().list.empty(); }

void DebugGui::DrawAll(DebugGui& gui) {
    // A drawer may add or remove drawers (a panel closing itself): walk a copy.
    const auto list = TheDrawers().list;
    for (const auto& [id, drawer] : list) {
        if (drawer) drawer(gui);
    }
}

void DebugGui::EnterScroll(const GuiRect& view, Vector2 scroll) {
    inScroll_ = true;
    view_ = view;
    scroll_ = scroll;
}

GuiRect DebugGui::Place(const GuiRect& rect) const {
    if (!inScroll_) return rect;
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
    widgets_.push_back({Widget::Kind::Button, Place(rect), Clip(),
                        std::string(caption), style, {}});
    if (!press_.empty() && press_ == caption) {
        press_.clear();
        return true;
    }
    return false;
}

void RecordingDebugGui::BeginScrollView(const GuiRect& view, Vector2 scroll) { EnterScroll(view, scroll); }

void RecordingDebugGui::EndScrollView() { LeaveScroll(); }

const RecordingDebugGui::Widget* RecordingDebugGui::Find(Widget::Kind kind, std::string_view text) const {
    for (const Widget& w : widgets_) {
        if (w.kind == kind && w.text == text) return &w;
    }
    return nullptr;
}

}  // namespace platform
