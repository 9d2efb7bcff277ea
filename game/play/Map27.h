#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace game {

/// The record the ButtonEvent buttons of one map share, on the map's root
/// beside its Map: how many presses have completed, what the third press
/// shrinks, and the clearance object it then moves.
class Map27 : public platform::Component {
public:
    /// Completed ButtonEvent presses on this map; counts up from 0 for each map copy.
    std::int32_t Nm = 0;
    /// Moved to world height kClearanceHeight after the third press.
    platform::Handle<platform::Transform> Clearance;
    /// Shrunk to nothing after the third press.
    std::vector<platform::Handle<platform::Transform>> AllTrans;

    /// World height the clearance object moves to.
    static constexpr float kClearanceHeight = -0.438f;

    static void Register();
};

}  // namespace game
