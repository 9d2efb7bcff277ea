#pragma once
#include "platform/engine/Component.h"

namespace game {

/// A flying coin copy on the canvas: the coin tweens move its Transform, and
/// UI layout places elements by their rect, so each frame its rect's anchored
/// position takes the Transform's local x and y (canvas units from the corner
/// its anchors name).
class CoinCopy : public platform::Component {
public:
    void LateUpdate() override;

    static void Register();
};

}  // namespace game
