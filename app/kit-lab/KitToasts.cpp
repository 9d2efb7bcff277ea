#include "app/kit-lab/KitToasts.h"

#include "kit/core/ZBToast.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace kitlab {

namespace {
/// A native toast sits above the kit toast's place, near the bottom, as a phone shows it.
constexpr float kNativeWidth = 860, kNativeHeight = 110, kNativeBottom = 520;
}  // namespace

// The layer over every other overlay: a toast shows over the panels and the ads.
KitToasts::KitToasts() { drawer_ = platform::DebugGui::AddDrawer([](platform::DebugGui& gui) { Draw(gui); }, 1); }

KitToasts::~KitToasts() { platform::DebugGui::RemoveDrawer(drawer_); }

std::optional<KitToasts::Shown> KitToasts::KitToast(float frameHeight) {
    kit::ZBToast* toast = kit::ZBToast::Instance();
    if (!toast || !toast->gameObject()->activeInHierarchy()) return std::nullopt;
    platform::Rect r;
    if (!platform::RectTransform::TryWorldRectOf(toast->gameObject(), &r) || r.width <= 0 || r.height <= 0)
        return std::nullopt;
    const platform::Text* label = toast->toastText.get();
    return Shown{label ? label->text : std::string(), {r.x, frameHeight - (r.y + r.height), r.width, r.height}};
}

std::optional<KitToasts::Shown> KitToasts::NativeToast(float frameWidth, float frameHeight) {
    const std::vector<platform::RecordedCall> calls = platform::Services::Recorder().Calls();
    for (auto c = calls.rbegin(); c != calls.rend(); ++c) {
        if (c->client != "host" || c->call != "ShowToast") continue;
        const double age = platform::Time::time() - c->t;
        if (age < 0 || age >= NativeSeconds || c->args.empty() || !c->args[0].is_string()) return std::nullopt;
        return Shown{c->args[0].get<std::string>(),
                     {(frameWidth - kNativeWidth) / 2, frameHeight - kNativeBottom - kNativeHeight, kNativeWidth,
                      kNativeHeight}};
    }
    return std::nullopt;
}

void KitToasts::Draw(platform::DebugGui& gui) {
    platform::GuiStyle style;
    style.textColor = {1, 1, 1, 1};
    style.align = platform::GuiStyle::Align::Center;
    if (auto kitToast = KitToast(gui.height())) {
        // Opaque over the scene's own drawing of it, which lies under the lab's buttons.
        style.fontSize = 38;
        gui.Box(kitToast->rect, {0.03f, 0.03f, 0.04f, 1});
        gui.Label(kitToast->rect, kitToast->text, style);
    }
    if (auto native = NativeToast(gui.width(), gui.height())) {
        style.fontSize = 34;
        gui.Box(native->rect, {0.28f, 0.28f, 0.3f, 1});
        gui.Label(native->rect, native->text, style);
    }
}

}  // namespace kitlab
