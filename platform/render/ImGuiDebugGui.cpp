#include "platform/render/ImGuiDebugGui.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "platform/render/TextRenderer.h"

namespace platform {

namespace {

/// ImGui sizes a font by its line height, the UI's text renderer by its em;
/// for DejaVu Sans (ascent 1901, descent 483 of 2048 units) an em is this much of a line.
constexpr float kEmPerLine = 2048.0f / (1901.0f + 483.0f);

ImU32 ToImColor(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

/// Scripts the UI font lacks (CJK and on) stay with the atlas, which merges a CJK font.
bool UiFontCovers(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A lead byte of U+2E80 and above: E2 BA 80 or anything from E3 on.
        if (c >= 0xE3 || (c == 0xE2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xBA)) return false;
    }
    return true;
}

void DrawAtlasText(ImDrawList* list, const GuiRect& r, std::string_view text, const GuiStyle& style) {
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

/// Draws a queued text where the draw list reaches it, clipped to its rectangle and the list's clip.
void DrawQueuedText(const ImDrawList*, const ImDrawCmd* cmd) {
    const auto* q = static_cast<const ImGuiDebugGui::QueuedText*>(cmd->UserCallbackData);
    const GuiRect& r = q->rect;
    const float left = std::max(r.x, cmd->ClipRect.x), top = std::max(r.y, cmd->ClipRect.y);
    const float right = std::min(r.x + r.width, cmd->ClipRect.z), bottom = std::min(r.y + r.height, cmd->ClipRect.w);
    if (!(right > left && bottom > top)) return;
    SDL_Renderer* renderer = q->renderer->renderer();
    const SDL_Rect clip{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                        static_cast<int>(std::ceil(right - std::floor(left))),
                        static_cast<int>(std::ceil(bottom - std::floor(top)))};
    SDL_RenderSetClipRect(renderer, &clip);
    const bool centred = q->style.align == GuiStyle::Align::Center;
    const int size = std::max(1, static_cast<int>(std::lround(q->style.fontSize * kEmPerLine)));
    q->renderer->Draw(q->text, size, centred ? TextAnchor::MiddleCenter : TextAnchor::UpperLeft,
                      Rect(r.x, r.y, r.width, r.height), q->style.textColor, 1.0f, q->style.bold);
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
    // Rows scrolled out of sight cost nothing.
    const ImVec2 clipMin = list->GetClipRectMin(), clipMax = list->GetClipRectMax();
    if (r.x >= clipMax.x || r.y >= clipMax.y || r.x + r.width <= clipMin.x || r.y + r.height <= clipMin.y) return;
    if (style.background.a > 0) {
        list->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), ToImColor(style.background));
    }
    if (text.empty() || style.textColor.a <= 0) return;
    if (!text_ || !UiFontCovers(text)) return DrawAtlasText(list, r, text, style);
    // The atlas holds its glyphs at one size and the window samples them to its
    // own, which drops thin strokes ("i", "l") at small window sizes; the UI's
    // text renderer lays each text out at the size it shows.
    queued_.push_back({text_, std::string(text), r, style});
    list->AddCallback(DrawQueuedText, &queued_.back());
}

bool ImGuiDebugGui::Button(const GuiRect& rect, std::string_view caption, const GuiStyle& style) {
    const GuiRect r = Place(rect);
    Label(rect, caption, style);
    Block(rect);
    const ImVec2 min(r.x, r.y), max(r.x + r.width, r.y + r.height);
    // Inside a scroll view only the visible part of a button takes clicks.
    bool hovered = ImGui::IsMouseHoveringRect(min, max, false);
    const ImVec2& m = ImGui::GetIO().MousePos;
    if (inScroll()) {
        const GuiRect& v = scrollView();
        hovered = hovered && m.x >= v.x && m.x < v.x + v.width && m.y >= v.y && m.y < v.y + v.height;
    }
    return hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left) && Reachable({m.x, m.y});
}

GuiPointer ImGuiDebugGui::RawPointer() const {
    const ImGuiIO& io = ImGui::GetIO();
    GuiPointer p;
    p.position = {io.MousePos.x, io.MousePos.y};
    p.down = ImGui::IsMouseDown(ImGuiMouseButton_Left);
    p.pressed = ImGui::IsMouseClicked(ImGuiMouseButton_Left);
    p.released = ImGui::IsMouseReleased(ImGuiMouseButton_Left);
    return p;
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
