#pragma once

namespace platform {

/// How Rigidbody::AddForce reads its vector. All four take effect at the next
/// physics step.
enum class ForceMode {
    Force,           ///< newtons: velocity changes by F / mass * step
    Acceleration,    ///< m/s^2, mass ignored: velocity changes by a * step
    Impulse,         ///< newton-seconds: velocity changes by J / mass
    VelocityChange,  ///< m/s, mass ignored: velocity changes by the vector itself
};

}  // namespace platform
