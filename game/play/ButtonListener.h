#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace game {

/// One on-screen control button: while a pointer is down on it, it holds the
/// running level's input flag that its ID names (left A, right D, jump J).
/// The release reaches the button that took the press, also off the button.
/// A desktop player's keys press the buttons too (PlayTexts::kLeftKeys, ...),
/// through the same press and release: the button is held while any of its
/// keys is down. With no level running, presses and releases change nothing.
class ButtonListener : public platform::Component {
public:
    /// PlayTexts::kLeftId, kRightId or kJumpId; any other text changes no flag.
    std::string ID;

    bool HandlesPointerEvents() const override { return true; }
    void OnPointerDown(const platform::PointerEventData& e) override;
    void OnPointerUp(const platform::PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

    static void Register();

private:
    void SetFlag(bool value);
    void Press();
    void Release();
    void PollKeys();

    int keyListener_ = 0;
    bool keyHeld_ = false;  // the press came from a key, which is still down
};

}  // namespace game
