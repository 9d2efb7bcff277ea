#pragma once

namespace platform {

/// How the friction or bounciness of two touching colliders combine. When the
/// two ask for different modes the later one in this list wins.
enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

}  // namespace platform
