#include "app/kit-lab/KitLabPanel.h"

#include "kit/core/ZBToast.h"
#include "platform/render/DebugGui.h"

namespace kitlab {

namespace {
// Below the demo page's own buttons and the title, clear of the
// debug panel's corner (the bottom-left 200 x 200 pixels).
constexpr float kLeft = 20, kTop = 260, kWidth = 460, kHeight = 76, kGap = 12;
}  // namespace

KitLabPanel::KitLabPanel(KitCallbacks& callbacks) : callbacks_(callbacks) {
    drawer_ = platform::DebugGui::AddDrawer([this](platform::DebugGui& gui) { Draw(gui); });
}

KitLabPanel::~KitLabPanel() { platform::DebugGui::RemoveDrawer(drawer_); }

nlohmann::json KitLabPanel::SampleArgs(const KitOperation& op) {
    nlohmann::json args = nlohmann::json::array();
    for (const KitArg& a : op.args) {
        switch (a.kind) {
            case KitArg::Kind::Text: args.push_back("Hello from the kit lab"); break;
            case KitArg::Kind::Int: args.push_back(1); break;
            case KitArg::Kind::Float: args.push_back(1.0); break;
            case KitArg::Kind::Bool: args.push_back(true); break;
            case KitArg::Kind::Enum: args.push_back(a.members.empty() ? "" : a.members.front().first); break;
            case KitArg::Kind::Object: args.push_back(nlohmann::json::object()); break;
            case KitArg::Kind::Any: args.push_back(1); break;
        }
    }
    return args;
}

void KitLabPanel::Draw(platform::DebugGui& gui) {
    platform::GuiStyle style;
    style.fontSize = 30;
    style.textColor = {1, 1, 1, 1};
    style.background = {0.15f, 0.35f, 0.6f, 0.9f};
    style.align = platform::GuiStyle::Align::Center;
    const std::string* pressed = nullptr;
    const KitOperation* pressedOp = nullptr;
    float y = kTop;
    for (const KitOperation& op : KitOperations::All()) {
        if (gui.Button({kLeft, y, kWidth, kHeight}, op.name, style) && !pressedOp) {
            pressedOp = &op;
            pressed = &op.name;
        }
        y += kHeight + kGap;
    }
    if (!pressedOp) return;
    const nlohmann::json value = KitOperations::Run(*pressed, SampleArgs(*pressedOp), -1, callbacks_);
    kit::ZBToast::ShowToast(value.is_null() ? *pressed : *pressed + ": " + (value.is_string() ? value.get<std::string>()
                                                                                               : value.dump()));
}

}  // namespace kitlab
