#pragma once
#include "platform/engine/Component.h"
#include "platform/ui/UIEvent.h"

namespace game {

/// Scene calls made once when the scene begins: on this component's first
/// frame, after every object of the scene has started (so the level flow has
/// placed its level). Used for what a screen must show from the start, such as
/// the coin label counting to the record's coins.
class StartCalls : public platform::Component {
public:
    platform::UIEvent onStart;

    void Update() override;
    bool called() const { return called_; }

    static void Register();

private:
    bool called_ = false;
};

}  // namespace game
