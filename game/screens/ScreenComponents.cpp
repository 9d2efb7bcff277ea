/*
 * Describes the screen base and the toast to the component registry under text names, with the
 * fields and methods that can then be reached by name.
 */
#include "game/screens/ScreenComponents.h"

#include "game/screens/ToastUI.h"
#include "game/screens/UI.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace game {

void RegisterScreenComponents() {
    auto& r = platform::ComponentRegistry::Get();
    // ShowUI is overloaded, so the cast picks the version without arguments; a bare &UI::ShowUI
    // would be ambiguous.
    r.Register<UI>("UI")
        .Field("allUI", &UI::allUI)
        .Field("bg", &UI::bg)
        .Method("ShowUI", static_cast<void (UI::*)()>(&UI::ShowUI))
        .Method("HideUI", &UI::HideUI)
        .Method("CloseMe", &UI::CloseMe);
    r.Register<ToastUI>("ToastUI").Base<UI>().Field("msg", &ToastUI::msg);
}

}  // namespace game
