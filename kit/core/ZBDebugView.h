#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit/core/ZBSingleton.h"
#include "platform/core/Vector2.h"
#include "platform/render/DebugGui.h"

namespace kit {

/// The kit's debug panel: an overlay over the game, 0.8 of the screen in each
/// direction, listing named sections of key/value entries in a drag-scrolled
/// list, with a title row and a bottom row of buttons (close, the MAX
/// mediation debugger, copy all to the clipboard). Drawn through the window's
/// debug UI while visible. Main thread only.
class ZBDebugView : public ZBSingleton<ZBDebugView> {
public:
    /// Section name -> (key -> value), both in order.
    using Sections = nlohmann::ordered_json;

    static constexpr int ModeList = 0;
    static constexpr int ModePage = 1;
    static constexpr const char* Title = "ZB SDK Debug";
    static constexpr const char* CloseCaption = "Close";
    static constexpr const char* MaxDebuggerCaption = "MAX Debugger";
    static constexpr const char* CopyAllCaption = "Copy All";

    Sections sections = Sections::object();
    std::string title;
    int viewMode = ModeList;
    /// The panel's buttons by caption, left to right.
    std::vector<std::pair<std::string, std::function<void()>>> buttons;
    bool visible = false;
    int fontSize = 35;
    int rowHeight = 120;
    platform::Vector2 listScroll;
    bool listDragging = false;
    platform::Vector2 listDragFrom, listDragTo;
    int listContentHeight = 0;
    platform::Vector2 pageScroll;
    bool pageDragging = false;
    platform::Vector2 pageDragFrom, pageDragTo;
    int pageContentHeight = 0;

    /// Shows a copy of `args` (same sections, same order) with fresh buttons.
    void Show(const Sections& args);
    /// Lays the panel out on `gui` (the window calls it in each debug UI pass
    /// while visible) and drag-scrolls it by the pass's pointer. Modal: it owns
    /// the whole screen's pointer. A pressed button's action runs after the layout.
    void Draw(platform::DebugGui& gui);
    void OnDestroy() override;

    /// The panel's rectangle on a `width` x `height` frame.
    static platform::GuiRect PanelRect(float width, float height);
    /// Rows a value of `characters` characters takes in a column `halfWidth` wide.
    static int ValueLines(std::size_t characters, float halfWidth, int fontSize);

private:
    void ShowDataInfo();
    void HideView();
    void SetVisible(bool shown);
    void DragScroll(const platform::GuiPointer& pointer, const platform::GuiRect& view, platform::Vector2& scroll,
                    bool& dragging, platform::Vector2& from, platform::Vector2& to, int contentHeight);

    int drawer_ = 0;
};

}  // namespace kit
