#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace game {

/// On the root of every level map template: where the character starts and
/// the level's hint objects (kept inactive by the template).
class Map : public platform::Component {
public:
    /// The character's start; its world position is used.
    platform::Transform* PlayerPos = nullptr;
    std::vector<platform::Transform*> Tips;

    static void Register();
};

}  // namespace game
