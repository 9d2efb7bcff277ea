#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Object.h"
#include "platform/physics/PhysicMaterialCombine.h"

namespace platform {

/// Surface settings of a collider, shared by every collider that names it.
/// The physics back end has one friction coefficient per contact: the dynamic
/// friction is the one it uses; the static friction is kept for data and code
/// that read it.
class PhysicMaterial : public Object {
public:
    PhysicMaterial() = default;
    explicit PhysicMaterial(std::string name) : Object(std::move(name)) {}

    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    /// 0: no bounce, 1: bounces back at the speed it came in.
    float bounciness = 0;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    /// Reads {"dynamicFriction": 0.2, "staticFriction": 0.2, "bounciness": 0,
    /// "frictionCombine": "Minimum", "bounceCombine": "Average"}; missing keys keep
    /// their defaults. Null with `error` set for a wrong value or an unknown key.
    static std::shared_ptr<PhysicMaterial> FromJson(const nlohmann::json& j, std::string* error);

    /// The value two surfaces give together (the mode of higher rank in
    /// PhysicMaterialCombine wins).
    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
};

}  // namespace platform
