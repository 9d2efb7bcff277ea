#pragma once
#include <deque>
#include <string>

#include "platform/render/DebugGui.h"

namespace platform {

class TextRenderer;

/// DebugGui on Dear ImGui's foreground draw list, inside an ImGui frame
/// (between ImGuiLayer::NewFrame and Render). Buttons read ImGui's mouse.
/// Texts go through `text` (laid out at the size they show on the window, as
/// the UI's texts are), queued in the draw list's order; without it, or for
/// scripts the UI font lacks, through ImGui's font atlas. Lives until the
/// ImGui frame has been rendered: the queued texts are drawn from it.
class ImGuiDebugGui : public DebugGui {
public:
    ImGuiDebugGui(float width, float height, TextRenderer* text = nullptr)
        : width_(width), height_(height), text_(text) {}

    float width() const override { return width_; }
    float height() const override { return height_; }
    void Box(const GuiRect& rect, Color fill) override;
    void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) override;
    bool Button(const GuiRect& rect, std::string_view caption, const GuiStyle& style) override;
    void BeginScrollView(const GuiRect& view, Vector2 scroll) override;
    void EndScrollView() override;

    /// One text waiting for its place in the draw list; public for the draw callback.
    struct QueuedText {
        TextRenderer* renderer;
        std::string text;
        GuiRect rect;
        GuiStyle style;
    };

protected:
    GuiPointer RawPointer() const override;

private:
    float width_, height_;
    TextRenderer* text_;
    std::deque<QueuedText> queued_;  // stable addresses for the draw callbacks
};

}  // namespace platform
