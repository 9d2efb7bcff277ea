#include "game/play/ButtonListener.h"

#include <span>

#include "game/play/GameManager.h"
#include "game/play/LevelServices.h"
#include "game/play/PlayTexts.h"
#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"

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

void ButtonListener::Press() {
    SetFlag(true);
    platform::Log::Info(PlayTexts::kPressLog);
}

void ButtonListener::Release() {
    SetFlag(false);
    platform::Log::Info(PlayTexts::kReleaseLog);
}

void ButtonListener::OnPointerDown(const platform::PointerEventData&) { Press(); }
void ButtonListener::OnPointerUp(const platform::PointerEventData&) { Release(); }

namespace {
std::span<const std::string_view> KeysOf(std::string_view id) {
    if (id == PlayTexts::kLeftId) return PlayTexts::kLeftKeys;
    if (id == PlayTexts::kRightId) return PlayTexts::kRightKeys;
    if (id == PlayTexts::kJumpId) return PlayTexts::kJumpKeys;
    return {};
}
}  // namespace

void ButtonListener::OnEnable() {
    // Keys are polled where the pointer calls are made, so a key presses the
    // button at the same point of the frame as a touch does.
    if (auto* events = platform::World::Get().Find<platform::EventSystem>(platform::SystemSlot::Pointer))
        keyListener_ = events->AddInputListener([this] { PollKeys(); });
}

void ButtonListener::PollKeys() {
    // By the keys' state, not their edges: a key already down when the button
    // first looks (held into a new level, or pressed on the frame the level
    // started) holds it too. Two keys of one button hold it until both are up.
    bool held = false;
    for (std::string_view key : KeysOf(ID)) held = held || platform::Input::GetKey(key);
    if (!keyHeld_ && held) {
        keyHeld_ = true;
        Press();
    } else if (keyHeld_ && !held) {
        keyHeld_ = false;
        Release();
    }
}

void ButtonListener::OnDisable() {
    if (auto* events = platform::World::Get().Find<platform::EventSystem>(platform::SystemSlot::Pointer))
        events->RemoveInputListener(keyListener_);
    keyListener_ = 0;
    // A hidden button (the menu over the controls) holds nothing for a key still down.
    if (!keyHeld_) return;
    keyHeld_ = false;
    Release();
}

void ButtonListener::Register() {
    platform::ComponentRegistry::Get().Register<ButtonListener>("ButtonListener").Field("ID", &ButtonListener::ID);
}

}  // namespace game
