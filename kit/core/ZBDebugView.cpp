/*
 * Draws the debug panel and runs its buttons. Show copies the sections and registers a drawer
 * through SetVisible, and that drawer calls Draw in the debug UI passes until the view is hidden
 * or destroyed. Draw scrolls first, then lays out the list, and stores the list's height for the
 * scroll limit of the next pass. Closing unregisters the drawer before the view is destroyed, and
 * OnDestroy repeats that step for a destruction that comes from elsewhere.
 */
#include "kit/core/ZBDebugView.h"

#include "kit/core/ZBDebugMenu.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/World.h"
#include "platform/render/Clipboard.h"
#include "platform/services/Services.h"

namespace kit {

namespace {

const platform::Color kWhite{1, 1, 1, 1};
const platform::Color kBlack{0, 0, 0, 1};
// Opaque: the buttons and texts of what lies under the panel would show through its rows.
const platform::Color kPanel{0, 0, 0, 1};
const char* kHeadingBefore = "==== ";
const char* kHeadingAfter = " ====";
const char* kKeySuffix = " :";

/// Characters of a UTF-8 text (continuation bytes do not count).
std::size_t Characters(const std::string& text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

// Centred: a 1000 x 2000 frame gives x 100, y 200, width 800, height 1600.
platform::GuiRect ZBDebugView::PanelRect(float width, float height) {
    const float w = width * 0.8f, h = height * 0.8f;
    return {(width - w) / 2, (height - h) / 2, w, h};
}

// An estimate from the character count, not a measurement: a row is taken to hold 3 * halfWidth /
// fontSize characters. With halfWidth 350 and fontSize 35 that is 30, so 29 characters give 1 row,
// 30 give 2, and an empty value still gives 1.
int ZBDebugView::ValueLines(std::size_t characters, float halfWidth, int fontSize) {
    if (halfWidth <= 0) return 1;
    return static_cast<int>(std::floor(static_cast<double>(characters) * fontSize / halfWidth / 3.0)) + 1;
}

void ZBDebugView::Show(const Sections& args) {
    // Anything but an object becomes an empty one, since Draw walks the sections without checking
    // their type.
    sections = args.is_object() ? args : Sections::object();
    ShowDataInfo();
}

void ZBDebugView::ShowDataInfo() {
    // Unregisters a drawer left from an earlier Show, so showing an already open panel rebuilds
    // its buttons without adding a second drawer.
    SetVisible(false);
    buttons.clear();
    buttons.emplace_back(CloseCaption, [this] { HideView(); });
    buttons.emplace_back(MaxDebuggerCaption, [] { platform::Services::Max().ShowMediationDebugger(); });
    buttons.emplace_back(CopyAllCaption, [this] { platform::Clipboard::SetText(ZBDebugMenu::CopyAllText(sections)); });
    title = Title;
    viewMode = ModeList;
    SetVisible(true);
}

void ZBDebugView::HideView() {
    SetVisible(false);
    platform::Destroy(this);
}

// drawer_ is the registration's id, with 0 for none; testing it means a repeated call with the
// same argument neither adds nor removes twice.
void ZBDebugView::SetVisible(bool shown) {
    visible = shown;
    if (shown && !drawer_) {
        platform::Handle<ZBDebugView> self(this);
        drawer_ = platform::DebugGui::AddDrawer([self](platform::DebugGui& gui) {
            if (ZBDebugView* view = self.get(); view && view->visible) view->Draw(gui);
        });
    } else if (!shown && drawer_) {
        platform::DebugGui::RemoveDrawer(drawer_);
        drawer_ = 0;
    }
}

void ZBDebugView::OnDestroy() { SetVisible(false); }

void ZBDebugView::Draw(platform::DebugGui& gui) {
    if (!visible) return;
    const platform::GuiRect panel = PanelRect(gui.width(), gui.height());
    const float row = static_cast<float>(rowHeight);

    platform::GuiStyle labelStyle;
    labelStyle.fontSize = static_cast<float>(fontSize);
    labelStyle.textColor = kWhite;
    platform::GuiStyle titleStyle = labelStyle;
    titleStyle.fontSize = static_cast<float>(fontSize + 10);
    titleStyle.bold = true;
    titleStyle.align = platform::GuiStyle::Align::Center;
    platform::GuiStyle buttonStyle = labelStyle;
    buttonStyle.textColor = kBlack;
    buttonStyle.background = kWhite;
    buttonStyle.align = platform::GuiStyle::Align::Center;
    const platform::GuiStyle textStyle = labelStyle;  // top-left

    // Modal: while it is open nothing under it, in the panel or beside it, takes a press.
    gui.Block({0, 0, gui.width(), gui.height()});
    gui.Box(panel, kPanel);
    gui.Label({panel.x, panel.y, panel.width, row}, title, titleStyle);

    const platform::GuiRect view{panel.x, panel.y + row, panel.width, panel.height - 2 * row};
    const platform::GuiPointer pointer = gui.pointer();
    if (viewMode == ModeList) DragScroll(pointer, view, listScroll, listDragging, listDragFrom, listDragTo, listContentHeight);
    else DragScroll(pointer, view, pageScroll, pageDragging, pageDragFrom, pageDragTo, pageContentHeight);
    if (viewMode == ModeList) {
        gui.BeginScrollView(view, listScroll);
        // Positions in the list are relative to the scrolled content, which starts with one empty
        // row. With rowHeight 120, one section of two single-row entries ends at 120 + 120 + 240 +
        // 120 = 600.
        float y = row;
        const float halfWidth = (panel.width - 60) / 2;
        for (const auto& [name, entries] : sections.items()) {
            gui.Label({30, y, panel.width - 60, row}, kHeadingBefore + name + kHeadingAfter, textStyle);
            y += row;
            if (entries.is_object()) {
                for (const auto& [key, value] : entries.items()) {
                    const std::string text = ZBDebugMenu::ValueText(value);
                    const float height = static_cast<float>(ValueLines(Characters(text), halfWidth, fontSize)) * row;
                    gui.Label({30, y, halfWidth, height}, key + kKeySuffix, textStyle);
                    gui.Label({(panel.width - 10) / 2, y, halfWidth, height}, text, textStyle);
                    y += height;
                }
            }
            y += row;
        }
        gui.EndScrollView();
        listContentHeight = static_cast<int>(y);
    } else {
        gui.BeginScrollView(view, pageScroll);
        gui.EndScrollView();
    }

    // Holds a copy of the action, so it stays callable even when running it destroys the view.
    // Button is called for every entry, which keeps the row complete after a press.
    std::function<void()> pressed;
    const float buttonWidth = buttons.empty() ? 0 : panel.width / static_cast<float>(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const platform::GuiRect r{panel.x + buttonWidth * static_cast<float>(i), panel.y + panel.height - row,
                                  buttonWidth, row};
        if (gui.Button(r, buttons[i].first, buttonStyle) && !pressed) pressed = buttons[i].second;
    }
    // Last: closing destroys this view.
    if (pressed) pressed();
}

// A drag has to start inside view but may leave it. Each pass adds only the movement since the
// last one: going from y 500 to 460 adds 40 to scroll.y, and the next step counts from 460.
void ZBDebugView::DragScroll(const platform::GuiPointer& pointer, const platform::GuiRect& view,
                             platform::Vector2& scroll, bool& dragging, platform::Vector2& from,
                             platform::Vector2& to, int contentHeight) {
    const platform::Vector2 p = pointer.position;
    if (pointer.pressed && p.x >= view.x && p.x < view.x + view.width && p.y >= view.y && p.y < view.y + view.height) {
        dragging = true;
        from = p;
    } else if (dragging && (pointer.down || pointer.released) && (p.x != from.x || p.y != from.y)) {
        to = p;
        scroll.x += from.x - to.x;
        scroll.y += from.y - to.y;
        from = to;
    }
    // Comes after the movement above, so the releasing pass still scrolls by its last step.
    if (pointer.released || !pointer.down) dragging = false;
    // As a scroll view does: never past the content's ends.
    const float maxY = std::max(0.0f, static_cast<float>(contentHeight) - view.height);
    // The content is 20 narrower than the view, so this is 0 and the list does not move sideways.
    const float maxX = std::max(0.0f, (view.width - 20) - view.width);
    scroll.y = std::clamp(scroll.y, 0.0f, maxY);
    scroll.x = std::clamp(scroll.x, 0.0f, maxX);
}

}  // namespace kit
