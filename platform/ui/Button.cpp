/*
 * Checks the button's own flag, active state and canvas groups afresh at each click before
 * invoking onClick.
 */
#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"

namespace platform {

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace platform
