#pragma once
#include "platform/engine/Component.h"

namespace game {

/// A button of a level map whose start and frame steps do nothing.
class Level25ButtonEvent : public platform::Component {
public:
    void Start() override {}
    void Update() override {}

    static void Register();
};

}  // namespace game
