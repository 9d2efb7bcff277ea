#include "app/kit-lab/KitLabPanel.h"

#include <algorithm>
#include <tuple>

#include "app/kit-lab/KitAdsScreen.h"
#include "platform/render/DebugGui.h"

namespace kitlab {

namespace {
// Two columns below the demo page's own buttons and the title, left of the
// account demo and the answers, clear of the debug panel's corner (the
// bottom-left 200 x 200 pixels).
constexpr float kLeft = 20, kTop = 240, kBottom = 1700, kWidth = 244, kColumnGap = 12, kHeight = 70, kGap = 8;
constexpr float kFontSize = 26, kSmallestFont = 20;
/// Characters of the font size above that fit a button's width on one line.
constexpr std::size_t kLineCharacters = 16;

/// A caption too long for one line breaks where its next word starts (a
/// capital or a space) nearest its middle.
std::string Broken(const std::string& caption) {
    if (caption.size() <= kLineCharacters) return caption;
    std::size_t best = std::string::npos;
    for (std::size_t i = 1; i < caption.size(); ++i) {
        const char c = caption[i];
        const bool starts = (c >= 'A' && c <= 'Z' && caption[i - 1] != ' ' && caption[i - 1] != '(') || c == '(';
        if (!starts) continue;
        const auto distance = [&](std::size_t at) { return at > caption.size() / 2 ? at - caption.size() / 2 : caption.size() / 2 - at; };
        if (best == std::string::npos || distance(i) < distance(best)) best = i;
    }
    if (best == std::string::npos) return caption;
    std::string first = caption.substr(0, best), second = caption.substr(best);
    while (!first.empty() && first.back() == ' ') first.pop_back();
    return first + "\n" + second;
}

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
        {"ShowNative", "ShowNative", {560, 1000, 480, 300, "kit_lab"}},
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
    // Down the first column, then the second; rows shrink to keep every operation on the screen.
    const std::size_t perColumn = (rows + 1) / 2;
    const float pitch =
        std::min(kHeight + kGap, (kBottom - kTop) / static_cast<float>(std::max<std::size_t>(perColumn, 1)));
    const float height = pitch * kHeight / (kHeight + kGap);
    std::vector<platform::GuiRect> rects;
    for (std::size_t i = 0; i < rows; ++i) {
        const float x = kLeft + (i < perColumn ? 0 : kWidth + kColumnGap);
        rects.push_back({x, kTop + pitch * static_cast<float>(i % perColumn), kWidth, height});
    }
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
        if (gui.Button(rects[i], Broken(b.caption), style) && !pressed) pressed = &b;
    }
    // What it returns and calls back shows among the answers; a toast it asks for shows with its own text.
    if (pressed) KitOperations::Run(pressed->op->name, pressed->args, -1, callbacks_);
}

}  // namespace kitlab
