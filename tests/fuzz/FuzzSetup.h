#pragma once
#include "platform/core/Log.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/ui/UIComponents.h"

namespace fuzz {

/// Quiet log and the engine's own component types, for harnesses that build objects.
inline void SetUpEngineTypes() {
    platform::Log::SetEnabled(false);
    platform::RegisterPhysicsComponents();
    platform::RegisterUIComponents();
}

}  // namespace fuzz
