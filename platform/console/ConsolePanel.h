#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/console/OptionProperty.h"

namespace platform {

/// The debug console's window in the immediate-mode debug UI: the registered
/// options object's properties (OptionsRegistry), one widget per property by
/// its type, grouped by category. A change made through a widget goes through
/// OptionsRegistry::Set, so its checks and change listeners apply; numbers and
/// texts are written when Enter confirms them, not on each key. Draws only
/// while the console runs. Main thread only.
class ConsolePanel {
public:
    static constexpr const char* kTitle = "Debug Console";

    /// One listed option as the panel shows it.
    struct Row {
        std::string name;
        std::string category;  // "" for the default category
        OptionType type = OptionType::Bool;
        std::string value;  // the value as text ("true", "3", "0.5", ...)
        bool readOnly = false;
    };
    /// The options in the panel's order: the default category first, then the
    /// others in the order they first appear; the object's order inside each.
    static std::vector<Row> Rows();

    /// Draws the window into the current ImGui frame (between NewFrame and Render).
    void Draw();
    /// Collapses or expands the window at the next Draw (it opens collapsed).
    void SetCollapsed(bool collapsed);

    /// Where an option's widget was drawn by the last Draw, in the debug UI's
    /// coordinates (origin top-left); false when it was not drawn.
    bool WidgetRect(const std::string& name, float* x0, float* y0, float* x1, float* y1) const;

private:
    void DrawRow(const Row& row);
    struct Box {
        float x0, y0, x1, y1;
    };
    std::map<std::string, Box> rects_;
    int collapse_ = 1;  // -1 keep, 0 expand, 1 collapse
};

}  // namespace platform
