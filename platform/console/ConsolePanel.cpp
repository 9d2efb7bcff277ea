/*
 * Lists the registered options and draws an editing widget for each in an ImGui window. Draw takes
 * a fresh list from Rows every frame and passes the rows to DrawRow, which reads the current
 * value, lets ImGui edit a local copy and sends a change to OptionsRegistry::Set. No option value
 * is kept between frames, so a refused change shows the old value again. Only the widget
 * rectangles of the last Draw and a pending collapse request persist here.
 */
#include "platform/console/ConsolePanel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cstdio>

#include "platform/console/DebugConsole.h"
#include "platform/console/OptionsRegistry.h"

namespace platform {
namespace {

std::string ValueText(const OptionValue& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    if (auto* i = std::get_if<std::int32_t>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) {
        char buf[32];
        // %g keeps the text short: 0.5 gives "0.5", where std::to_string would give "0.500000".
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(*f));
        return buf;
    }
    return std::get<std::string>(v);
}

// ImGui keeps widget state by label; "##name" hides the id part while the name shows beside it.
std::string WidgetId(const std::string& name) { return "##" + name; }

}  // namespace

std::vector<ConsolePanel::Row> ConsolePanel::Rows() {
    // Seeding with "" puts the default category first even if it appears late: properties in
    // Audio, "", Video, Audio give the order "", Audio, Video.
    std::vector<std::string> order{""};
    for (const OptionProperty& p : OptionsRegistry::Properties())
        if (std::find(order.begin(), order.end(), p.category) == order.end()) order.push_back(p.category);
    std::vector<Row> rows;
    for (const std::string& category : order) {
        for (const OptionProperty& p : OptionsRegistry::Properties()) {
            if (p.category != category) continue;
            Row r;
            r.name = p.name;
            r.category = p.category;
            r.type = p.type;
            r.readOnly = !p.set;
            if (p.get) r.value = ValueText(p.get());
            rows.push_back(std::move(r));
        }
    }
    return rows;
}

// Only stores the request; the next Draw that gets as far as the window applies it once.
void ConsolePanel::SetCollapsed(bool collapsed) { collapse_ = collapsed ? 1 : 0; }

// The four pointers must not be null; they are left untouched when the result is false.
bool ConsolePanel::WidgetRect(const std::string& name, float* x0, float* y0, float* x1, float* y1) const {
    auto it = rects_.find(name);
    if (it == rects_.end()) return false;
    *x0 = it->second.x0;
    *y0 = it->second.y0;
    *x1 = it->second.x1;
    *y1 = it->second.y1;
    return true;
}

void ConsolePanel::DrawRow(const Row& row) {
    const std::string id = WidgetId(row.name);
    ImGui::BeginDisabled(row.readOnly);
    // An option without a readable value, or with one of another type, falls back to the widget's
    // empty value: false, 0 or "".
    const OptionValue current = OptionsRegistry::Get(row.name).value_or(OptionValue(std::string()));
    const ImGuiInputTextFlags confirm = ImGuiInputTextFlags_EnterReturnsTrue;
    switch (row.type) {
        case OptionType::Bool: {
            bool v = std::holds_alternative<bool>(current) && std::get<bool>(current);
            if (ImGui::Checkbox(id.c_str(), &v)) OptionsRegistry::Set(row.name, v);
            break;
        }
        case OptionType::Int: {
            int v = std::holds_alternative<std::int32_t>(current) ? std::get<std::int32_t>(current) : 0;
            if (ImGui::InputInt(id.c_str(), &v, 1, 10, confirm)) OptionsRegistry::Set(row.name, std::int32_t{v});
            break;
        }
        case OptionType::Float: {
            float v = std::holds_alternative<float>(current) ? std::get<float>(current) : 0.0f;
            if (ImGui::InputFloat(id.c_str(), &v, 0, 0, "%g", confirm)) OptionsRegistry::Set(row.name, v);
            break;
        }
        case OptionType::String: {
            std::string v = std::holds_alternative<std::string>(current) ? std::get<std::string>(current) : "";
            if (ImGui::InputText(id.c_str(), &v, confirm)) OptionsRegistry::Set(row.name, v);
            break;
        }
    }
    // ImGui reports the rectangle of the last item, so this must come before the label is drawn.
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    rects_[row.name] = {a.x, a.y, b.x, b.y};
    ImGui::SameLine();
    ImGui::TextUnformatted(row.name.c_str());
    ImGui::EndDisabled();
}

void ConsolePanel::Draw() {
    // Cleared before the early return, so WidgetRect finds nothing after a Draw that showed no
    // window.
    rects_.clear();
    if (!DebugConsole::isRunning() || !ImGui::GetCurrentContext()) return;
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.02f, io.DisplaySize.y * 0.02f), ImGuiCond_FirstUseEver);
    if (collapse_ >= 0) ImGui::SetNextWindowCollapsed(collapse_ == 1, ImGuiCond_Always);
    // Forcing the state on one frame only leaves the user free to toggle the window afterwards.
    collapse_ = -1;
    if (ImGui::Begin(kTitle, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        // The window fits its contents, so the fields need a width of their own.
        ImGui::PushItemWidth(io.DisplaySize.x * 0.3f);
        // Rows returns copies, so a setter that registers another options object cannot invalidate
        // this loop.
        const std::vector<Row> rows = Rows();
        if (rows.empty()) ImGui::TextDisabled("No options registered");
        // Starting at "" means default rows come first without a header. Rows groups by category,
        // so each later change of name opens exactly one header.
        std::string category;
        bool shown = true;
        for (const Row& row : rows) {
            if (row.category != category) {
                category = row.category;
                shown = ImGui::CollapsingHeader(category.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
            }
            if (shown) DrawRow(row);
        }
        ImGui::PopItemWidth();
    }
    // ImGui requires End even when Begin returned false.
    ImGui::End();
}

}  // namespace platform
