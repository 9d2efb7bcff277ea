#pragma once
#include "platform/engine/Component.h"

namespace game {

/// Marks an object of a level map; it has no behaviour.
class Portal : public platform::Component {
public:
    static void Register();
};

}  // namespace game
