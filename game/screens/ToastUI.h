#pragma once
#include <string>

#include "game/screens/UI.h"
#include "platform/engine/Handle.h"

namespace platform {
class Text;
}

namespace game {

/// A short message: a copy of the toast template that pops up with a sound,
/// shows its text and destroys its own object kLifeSeconds after the show.
/// Nobody keeps it; destroyed earlier (with its scene), it simply never fires.
class ToastUI : public UI {
public:
    /// Game seconds from the show to the destruction of the toast's object.
    static constexpr float kLifeSeconds = 3.0f;

    platform::Handle<platform::Text> msg;

    using UI::ShowUI;
    /// Sound, open animation, text, then the delayed self-destruction.
    void ShowUI(std::string data) override;
};

}  // namespace game
