#pragma once
#include "platform/engine/Component.h"

namespace game {

/// On the hint control: hides its object on levels whose map has no hint
/// objects, so the control is offered only where it does something. Decides
/// once, on its first late update (the map is placed by then).
class HintButton : public platform::Component {
public:
    void LateUpdate() override;

    static void Register();

private:
    bool decided_ = false;
};

}  // namespace game
