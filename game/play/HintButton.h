#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace platform {
class GameObject;
}

namespace game {

/// Beside the hint control: shows `button` (kept inactive in the scene) only on
/// levels whose map has hint objects, so the control is offered only where it
/// does something. Decides once, on its first late update (the map is placed by then).
class HintButton : public platform::Component {
public:
    platform::Handle<platform::GameObject> button;

    void LateUpdate() override;

    static void Register();

private:
    bool decided_ = false;
};

}  // namespace game
