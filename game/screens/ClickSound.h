#pragma once
#include "platform/engine/Component.h"

namespace game {

/// The click sound as a scene binding, for buttons whose operation plays none
/// (restart, skip, hint, menu): put it on the button and list its Play in the
/// button's calls before the operation.
class ClickSound : public platform::Component {
public:
    void Play();

    static void Register();
};

}  // namespace game
