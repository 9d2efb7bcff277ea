#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace platform {
class Text;
}

namespace kit {

/// The kit's text toast: a panel a scene provides, with its text element in
/// toastText, that shows a message for DisplaySeconds of game time and hides.
/// The first toast created is the one; later ones destroy their own object.
/// Main thread only.
class ZBToast : public platform::Component {
public:
    static constexpr float DisplaySeconds = 2.0f;

    /// Where the message is written.
    platform::Handle<platform::Text> toastText;

    /// Shows `message` on the toast for DisplaySeconds. A newer message replaces
    /// the text and starts the time again, so an older show never hides it
    /// early. Without a toast in any scene it only logs.
    static void ShowToast(const std::string& message);
    /// The toast, or null when none exists.
    static ZBToast* Instance();

    void Awake() override;
    void Start() override;

private:
    platform::Routine Show(std::string message);

    platform::RoutineId showing_ = 0;
    static inline platform::Handle<ZBToast> instance;
};

}  // namespace kit
