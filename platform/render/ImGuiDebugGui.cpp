#include "platform/render/ImGuiDebugGui.h"

#include <imgui.h>

#include <algorithm>

namespace platform {

namespace {

ImU32 ToImColor(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

void DrawText(ImDrawList* list, const GuiRect& r, std::string_view text, const GuiStyle& style) {
    ImFont* font = ImGui::GetFont();
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const float wrap = style.align == GuiStyle::Align::Center ? 0.0f : r.width;
    ImVec2 pos(r.x, r.y);
    if (style.align == GuiStyle::Align::Center) {
        const ImVec2 size = font->CalcTextSizeA(style.fontSize, FLT_MAX, 0.0f, begin, end);
        pos = ImVec2(r.x + (r.width - size.x) * 0.5f, r.y + (r.height - size.y) * 0.5f);
    }
    const ImVec4 clip(r.x, r.y, r.x + r.width, r.y + r.height);
    const ImU32 col = ToImColor(style.textColor);
    list->AddText(font, style.fontSize, pos, col, begin, end, wrap, &clip);
    // The font has no bold face: a second pass a pixel over reads as bold.
    if (style.bold) list->AddText(font, style.fontSize, ImVec2(pos.x + 1, pos.y), col, begin, end, wrap, &clip);
}

}  // namespace

void ImGuiDebugGui::Box(const GuiRect& rect, Color fill) {
    const GuiRect r = Place(rect);
    ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height),
                                                  ToImColor(fill));
}

void ImGuiDebugGui::Label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    const GuiRect r = Place(rect);
    ImDrawList* list = ImGui::GetForegroundDrawList();
    if (style.background.a > 0) {
        list->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), ToImColor(style.background));
    }
    DrawText(list, r, text, style);
}

bool ImGuiDebugGui::Button(const GuiRect& rect, std::string_view caption, const GuiStyle& style) {
    const GuiRect r = Place(rect);
    Label(rect, caption, style);
    const ImVec2 min(r.x, r.y), max(r.x + r.width, r.y + r.height);
    // Inside a scroll view only the visible part of a button takes clicks.
    bool hovered = ImGui::IsMouseHoveringRect(min, max, false);
    if (inScroll()) {
        const GuiRect& v = scrollView();
        const ImVec2& m = ImGui::GetIO().MousePos;
        hovered = hovered && m.x >= v.x && m.x < v.x + v.width && m.y >= v.y && m.y < v.y + v.height;
    }
    return hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left);
}

void ImGuiDebugGui::BeginScrollView(const GuiRect& view, Vector2 scroll) {
    EnterScroll(view, scroll);
    ImGui::GetForegroundDrawList()->PushClipRect(ImVec2(view.x, view.y),
                                                 ImVec2(view.x + view.width, view.y + view.height), true);
}

void ImGuiDebugGui::EndScrollView() {
    if (!inScroll()) return;
    LeaveScroll();
    ImGui::GetForegroundDrawList()->PopClipRect();
}

}  // namespace platform
