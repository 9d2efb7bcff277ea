#include "game/play/ButtonListener.h"

#include "game/play/GameManager.h"
#include "game/play/LevelServices.h"
#include "game/play/PlayTexts.h"
#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"

namespace game {

void ButtonListener::SetFlag(bool value) {
    GameManager* gm = LevelServices::Manager();
    if (!gm) {
        platform::Log::Info(PlayTexts::kNoLevelLog);
        return;
    }
    if (ID == PlayTexts::kLeftId) gm->A = value;
    if (ID == PlayTexts::kRightId) gm->D = value;
    if (ID == PlayTexts::kJumpId) gm->J = value;
}

void ButtonListener::OnPointerDown(const platform::PointerEventData&) {
    SetFlag(true);
    platform::Log::Info(PlayTexts::kPressLog);
}

void ButtonListener::OnPointerUp(const platform::PointerEventData&) {
    SetFlag(false);
    platform::Log::Info(PlayTexts::kReleaseLog);
}

void ButtonListener::Register() {
    platform::ComponentRegistry::Get().Register<ButtonListener>("ButtonListener").Field("ID", &ButtonListener::ID);
}

}  // namespace game
