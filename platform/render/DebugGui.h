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

/// The pointer as the debug UI sees it in a pass: frame pixels from the top-left.
struct GuiPointer {
    Vector2 position{-1, -1};
    bool down = false;      // the primary button is held
    bool pressed = false;   // it went down since the last pass
    bool released = false;  // it went up since the last pass
};

/// Immediate-mode widgets drawn over the game in the window's debug UI pass,
/// for overlays such as the kit's debug panel. Overlays register a drawer that
/// runs once per pass; the window draws them with Dear ImGui, and a test hands
/// them a RecordingDebugGui instead. Main thread only.
///
/// Later drawers lie over earlier ones. A drawer owns the pointer over what it
/// blocks (its buttons, and whatever it passes to Block): a press there reaches
/// neither an earlier drawer's buttons nor the game. Blocks take effect from the
/// next pass, as the pointer is handed out before the pass that draws them.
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
    /// The pointer in this pass; a press under a later drawer's block reads as none.
    GuiPointer pointer() const;
    /// The pointer over `rect` (cut to the scroll view inside one) belongs to this drawer.
    void Block(const GuiRect& rect);

    using Drawer = std::function<void(DebugGui&)>;
    /// Adds an overlay drawer; its id for RemoveDrawer. A higher `layer` lies
    /// over every lower one, whenever it was added (toasts over panels).
    static int AddDrawer(Drawer drawer, int layer = 0);
    static void RemoveDrawer(int id);
    static bool HasDrawers();
    /// Runs every drawer on `gui`: by layer, then in the order they were added.
    static void DrawAll(DebugGui& gui);
    /// Whether a drawer owned this frame point (top-left origin) in the last pass:
    /// a press there is the debug UI's, not the game's.
    static bool TakesPointer(Vector2 framePoint);
    /// Forgets every block (a window closing, a test starting afresh).
    static void ClearBlocks();

protected:
    /// The back end's pointer, unfiltered.
    virtual GuiPointer RawPointer() const = 0;
    /// Whether a press at this frame point reaches the drawer running now.
    bool Reachable(Vector2 framePoint) const;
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

    /// The pointer the next passes see.
    void SetPointer(GuiPointer pointer) { pointer_ = pointer; }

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
    /// The next Button drawn with this caption reports a press, unless a
    /// later drawer blocks its centre.
    void Press(std::string caption) { press_ = std::move(caption); }

protected:
    GuiPointer RawPointer() const override { return pointer_; }

private:
    GuiRect Clip() const { return inScroll() ? scrollView() : GuiRect{0, 0, width_, height_}; }
    float width_, height_;
    std::vector<Widget> widgets_;
    std::string press_;
    GuiPointer pointer_;
};

}  // namespace platform
