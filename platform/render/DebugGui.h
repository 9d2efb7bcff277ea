#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

namespace platform {

/// A rectangle of the debug UI: frame pixels from the top-left corner.
struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const GuiRect&) const = default;
};

/// How a label or button's text is drawn.
struct GuiStyle {
    enum class Align { TopLeft, Center };
    float fontSize = 14;
    Color textColor{1, 1, 1, 1};
    /// Filled behind the text; alpha 0: nothing.
    Color background{0, 0, 0, 0};
    bool bold = false;
    Align align = Align::TopLeft;
};

/// Immediate-mode widgets drawn over the game in the window's debug UI pass,
/// for overlays such as the kit's debug panel. Overlays register a drawer that
/// runs once per pass; the window draws them with Dear ImGui, and a test hands
/// them a RecordingDebugGui instead. Main thread only.
class DebugGui {
public:
    virtual ~DebugGui() = default;

    /// The frame's size in pixels.
    virtual float width() const = 0;
    virtual float height() const = 0;
    /// A filled box.
    virtual void Box(const GuiRect& rect, Color fill) = 0;
    /// Text wrapped to the rectangle's width and clipped to the rectangle.
    virtual void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) = 0;
    /// True when the button was pressed (clicked) in this pass.
    virtual bool Button(const GuiRect& rect, std::string_view caption, const GuiStyle& style) = 0;
    /// Until EndScrollView, rectangles are in content coordinates: shifted by
    /// `view`'s corner less `scroll`, and clipped to `view`. Not nested.
    virtual void BeginScrollView(const GuiRect& view, Vector2 scroll) = 0;
    virtual void EndScrollView() = 0;

    using Drawer = std::function<void(DebugGui&)>;
    /// Adds an overlay drawer; its id for RemoveDrawer.
    static int AddDrawer(Drawer drawer);
    static void RemoveDrawer(int id);
    static bool HasDrawers();
    /// Runs every drawer on `gui`, in the order they were added.
    static void DrawAll(DebugGui& gui);

protected:
    /// Back ends keep the scroll view here: BeginScrollView and EndScrollView
    /// call these, widgets go through Place.
    void EnterScroll(const GuiRect& view, Vector2 scroll);
    void LeaveScroll() { inScroll_ = false; }
    bool inScroll() const { return inScroll_; }
    const GuiRect& scrollView() const { return view_; }
    /// `rect` on the frame: inside a scroll view, moved to the view less the scroll.
    GuiRect Place(const GuiRect& rect) const;

private:
    bool inScroll_ = false;
    GuiRect view_;
    Vector2 scroll_;
};

/// A DebugGui that keeps what was drawn, in frame coordinates, and presses the
/// button whose caption is given (once, at the next pass that draws it).
class RecordingDebugGui : public DebugGui {
public:
    struct Widget {
        enum class Kind { Box, Label, Button };
        Kind kind;
        GuiRect rect;   // on the frame (scrolling applied)
        GuiRect clip;   // the visible area it was clipped to (the frame outside a scroll view)
        std::string text;
        GuiStyle style;
        Color fill;
    };

    RecordingDebugGui(float width = 1080, float height = 1920) : width_(width), height_(height) {}

    float width() const override { return width_; }
    float height() const override { return height_; }
    void Box(const GuiRect& rect, Color fill) override;
    void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) override;
    bool Button(const GuiRect& rect, std::string_view caption, const GuiStyle& style) override;
    void BeginScrollView(const GuiRect& view, Vector2 scroll) override;
    void EndScrollView() override;

    /// Drawn since the last Clear.
    const std::vector<Widget>& widgets() const { return widgets_; }
    /// The first widget of `kind` with `text`, or null.
    const Widget* Find(Widget::Kind kind, std::string_view text) const;
    void Clear() { widgets_.clear(); }
    /// The next Button drawn with this caption reports a press.
    void Press(std::string caption) { press_ = std::move(caption); }

private:
    GuiRect Clip() const { return inScroll() ? scrollView() : GuiRect{0, 0, width_, height_}; }
    float width_, height_;
    std::vector<Widget> widgets_;
    std::string press_;
};

}  // namespace platform
