#include "game/screens/ToastUI.h"

#include "game/screens/ScreenSounds.h"
#include "game/state/ExtendFun.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

namespace game {

void ToastUI::ShowUI(std::string data) {
    ScreenSounds::PlayToast();
    UI::ShowUI(data);
    if (platform::Text* label = msg.get()) label->text = data;
    else platform::Log::Warningf("toast '{}' has no message label (msg): its text is not shown", gameObject()->name());
    // Run on the toast itself, so the call is dropped if the toast goes first.
    platform::Handle<platform::GameObject> self(gameObject());
    ExtendFun::DelayDoSecond(this, kLifeSeconds, [self] {
        if (self) platform::Destroy(self.get());
    });
}

}  // namespace game
