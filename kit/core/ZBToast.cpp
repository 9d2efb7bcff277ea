/*
 * Shows one message at a time on the scene's toast: the static call finds the registered instance,
 * activates its object and starts a coroutine that hides it again. The coroutine's id doubles as
 * the "is showing" flag.
 */
#include "kit/core/ZBToast.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace kit {

ZBToast* ZBToast::Instance() { return instance.get(); }

void ZBToast::Awake() {
    if (instance && instance.get() != this) {
        platform::Destroy(gameObject());
        return;
    }
    instance = this;
}

void ZBToast::Start() {
    // A show may begin before Start runs; a non-zero id then keeps its panel visible.
    if (ZBToast* toast = instance.get(); toast && !toast->showing_) toast->gameObject()->SetActive(false);
}

void ZBToast::ShowToast(const std::string& message) {
    ZBToast* toast = instance.get();
    if (!toast) {
        platform::Log::Warningf("kit toast: no toast in the scene; not shown: {}", message);
        return;
    }
    toast->gameObject()->SetActive(true);
    // One show at a time: the newest message gets its full time.
    if (toast->showing_) toast->StopCoroutine(toast->showing_);
    toast->showing_ = toast->StartCoroutine(toast->Show(message));
}

platform::Routine ZBToast::Show(std::string message) {
    if (platform::Text* label = toastText.get()) label->text = message;
    gameObject()->SetActive(true);
    co_await platform::WaitForSeconds(DisplaySeconds);
    // Cleared once the wait is over, so the next ShowToast does not stop a finished routine.
    showing_ = 0;
    gameObject()->SetActive(false);
}

}  // namespace kit
