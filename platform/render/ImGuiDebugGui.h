#pragma once
#include "platform/render/DebugGui.h"

namespace platform {

/// DebugGui on Dear ImGui's foreground draw list, inside an ImGui frame
/// (between ImGuiLayer::NewFrame and Render). Buttons read ImGui's mouse.
/// Draws over everything without taking the mouse from the game.
class ImGuiDebugGui : public DebugGui {
public:
    ImGuiDebugGui(float width, float height) : width_(width), height_(height) {}

    float width() const override { return width_; }
    float height() const override { return height_; }
    void Box(const GuiRect& rect, Color fill) override;
    void Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) override;
    bool Button(const GuiRect& rect, std::string_view caption, const GuiStyle& style) override;
    void BeginScrollView(const GuiRect& view, Vector2 scroll) override;
    void EndScrollView() override;

private:
    float width_, height_;
};

}  // namespace platform
