#include "app/kit-lab/KitLabPanel.h"

#include <algorithm>
#include <tuple>

#include "app/kit-lab/KitAdsScreen.h"
#include "kit/core/ZBToast.h"
#include "platform/render/DebugGui.h"

namespace kitlab {

namespace {
// Below the demo page's own buttons and the title, clear of the
// debug panel's corner (the bottom-left 200 x 200 pixels).
constexpr float kLeft = 20, kTop = 260, kBottom = 1700, kWidth = 460, kHeight = 76, kGap = 12;
constexpr float kFontSize = 30, kSmallestFont = 18;

/// The button's text: an operation with several forms also names its argument count.
std::string Label(const KitOperation& op) {
    int forms = 0;
    for (const KitOperation& other : KitOperations::All()) forms += other.name == op.name;
    if (forms < 2) return op.name;
    return op.name + " (" + std::to_string(op.args.size()) + (op.args.size() == 1 ? " arg)" : " args)");
}

/// Whether the row is one of the ads mediation's (drawn in their own colour).
bool IsAdsRow(const KitOperation& op) {
    static const std::vector<KitOperation> ads = KitOperations::AdsOperations();
    for (const KitOperation& a : ads) {
        if (a.name == op.name && a.args.size() == op.args.size()) return true;
    }
    return false;
}

/// One button: its operation, caption and the arguments it passes.
struct PanelButton {
    const KitOperation* op;
    std::string caption;
    nlohmann::json args;
};

/// The operations whose sample arguments would show little get their own, one
/// button each: the banner in both slots, the native ad in a slot a user sees
/// (screen pixels from the bottom-left).
const std::vector<std::tuple<std::string, std::string, nlohmann::json>>& Samples() {
    static const std::vector<std::tuple<std::string, std::string, nlohmann::json>> samples = {
        {"ShowBanner", "ShowBanner (Normal)", {"Normal", 1}},
        {"ShowBanner", "ShowBanner (Collapsible)", {"Collapsible", 1}},
        {"ShowNative", "ShowNative", {520, 200, 520, 360, "kit_lab"}},
    };
    return samples;
}

/// Every button, in the table's order.
const std::vector<PanelButton>& Buttons() {
    static const std::vector<PanelButton> buttons = [] {
        std::vector<PanelButton> out;
        for (const KitOperation& op : KitOperations::All()) {
            bool sampled = false;
            for (const auto& [name, caption, args] : Samples()) {
                if (name != op.name || args.size() != op.args.size()) continue;
                out.push_back({&op, caption, args});
                sampled = true;
            }
            if (!sampled) out.push_back({&op, Label(op), KitLabPanel::SampleArgs(op)});
        }
        return out;
    }();
    return buttons;
}
}  // namespace

std::vector<platform::GuiRect> KitLabPanel::Layout(std::size_t rows) {
    // Rows shrink to keep every operation on the screen, above the debug corner.
    const float pitch = std::min(kHeight + kGap, (kBottom - kTop) / static_cast<float>(std::max<std::size_t>(rows, 1)));
    const float height = pitch * kHeight / (kHeight + kGap);
    std::vector<platform::GuiRect> rects;
    for (std::size_t i = 0; i < rows; ++i) rects.push_back({kLeft, kTop + pitch * static_cast<float>(i), kWidth, height});
    return rects;
}

std::optional<platform::GuiRect> KitLabPanel::ButtonOf(const std::string& caption) {
    const auto& buttons = Buttons();
    const std::vector<platform::GuiRect> rects = Layout(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].caption == caption) return rects[i];
    }
    return std::nullopt;
}

KitLabPanel::KitLabPanel(KitCallbacks& callbacks) : callbacks_(callbacks) {
    drawer_ = platform::DebugGui::AddDrawer([this](platform::DebugGui& gui) { Draw(gui); });
}

KitLabPanel::~KitLabPanel() { platform::DebugGui::RemoveDrawer(drawer_); }

nlohmann::json KitLabPanel::SampleArgs(const KitOperation& op) {
    nlohmann::json args = nlohmann::json::array();
    for (const KitArg& a : op.args) {
        if (!a.sample.is_null()) {
            args.push_back(a.sample);
            continue;
        }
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
    if (KitAdsScreen::TakesTheScreen()) return;  // a full-screen ad covers the buttons and takes the touches
    const auto& buttons = Buttons();
    const std::vector<platform::GuiRect> rects = Layout(buttons.size());
    platform::GuiStyle style;
    style.textColor = {1, 1, 1, 1};
    style.align = platform::GuiStyle::Align::Center;
    const PanelButton* pressed = nullptr;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const PanelButton& b = buttons[i];
        style.fontSize = std::max(kSmallestFont, kFontSize * rects[i].height / kHeight);
        style.background = IsAdsRow(*b.op) ? platform::Color{0.12f, 0.45f, 0.32f, 0.9f}
                                           : platform::Color{0.15f, 0.35f, 0.6f, 0.9f};
        if (gui.Button(rects[i], b.caption, style) && !pressed) pressed = &b;
    }
    if (!pressed) return;
    const std::string& name = pressed->op->name;
    const nlohmann::json value = KitOperations::Run(name, pressed->args, -1, callbacks_);
    kit::ZBToast::ShowToast(value.is_null() ? name : name + ": " + (value.is_string() ? value.get<std::string>()
                                                                                       : value.dump()));
}

}  // namespace kitlab
