#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/kit-lab/KitCallbacks.h"
#include "app/kit-lab/KitOperations.h"

#include "platform/render/DebugGui.h"

namespace kitlab {

/// The lab window's column of buttons, one per facade operation of the
/// operation table (the ads mediation's in their own colour; the banner one
/// per slot), each calling its operation with sample arguments; what it returns
/// and calls back shows among the lab's answers. Drawn over the demo scene
/// while it lives, hidden while a full-screen ad is up.
class KitLabPanel {
public:
    explicit KitLabPanel(KitCallbacks& callbacks);
    ~KitLabPanel();
    KitLabPanel(const KitLabPanel&) = delete;
    KitLabPanel& operator=(const KitLabPanel&) = delete;

    /// Sample arguments for a button press: a text, 1, 1.0, true, the first member, {}, 1 (any).
    static nlohmann::json SampleArgs(const KitOperation& op);
    void Draw(platform::DebugGui& gui);

    /// Where a column of `rows` buttons sits, in order (frame pixels from the top-left).
    static std::vector<platform::GuiRect> Layout(std::size_t rows);
    /// The button with this caption (an operation's name; the banner's are
    /// "ShowBanner (Normal)" and "ShowBanner (Collapsible)"), if there is one.
    /// A long caption is drawn on two lines.
    static std::optional<platform::GuiRect> ButtonOf(const std::string& caption);

private:
    KitCallbacks& callbacks_;
    int drawer_ = 0;
};

}  // namespace kitlab
