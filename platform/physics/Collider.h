#pragma once
#include <memory>

#include "platform/core/Vector3.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/PhysicMaterial.h"

namespace platform {

class Rigidbody;

/// Base of the collision shapes. A collider belongs to the nearest enabled
/// Rigidbody on its object or a parent (it moves with that body); without one it
/// is static and follows its Transform. Shapes take the object's world scale.
/// Fields may be changed at any time; the next physics step picks them up.
class Collider : public Component {
public:
    /// A trigger reports enter/stay/exit to the colliders passing through it and
    /// stops nothing.
    bool isTrigger = false;
    /// Shape centre in the object's local space.
    Vector3 center;
    /// Null: the default material (friction 0.6, no bounce, average).
    std::shared_ptr<PhysicMaterial> material;

    /// The body this collider moves with; null when static or not in the simulation.
    Rigidbody* attachedRigidbody() const;
    /// True while the collider is part of the simulation (live, active and enabled).
    bool inSimulation() const { return registered_; }

    /// The shape as the simulation needs it, in the object's local space before scale.
    struct Geometry {
        enum class Kind { Box, Sphere, Capsule } kind = Kind::Box;
        Vector3 center;
        Vector3 size = Vector3::one();  // box
        float radius = 0.5f;           // sphere, capsule
        float height = 2;              // capsule, end to end
        int direction = 1;             // capsule axis: 0 x, 1 y, 2 z
        bool operator==(const Geometry&) const = default;
    };
    virtual Geometry geometry() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnDetach() override;

private:
    friend class PhysicsSystem;
    bool registered_ = false;
};

/// Data: a material is an asset address ("Ice"), {"asset": "Ice"}, or an inline
/// object of PhysicMaterial::FromJson's keys; null for the default.
template <> struct FieldTraits<std::shared_ptr<PhysicMaterial>> {
    static bool Read(std::shared_ptr<PhysicMaterial>& v, const nlohmann::json& j, LoadContext& ctx);
    static void Copy(std::shared_ptr<PhysicMaterial>& d, const std::shared_ptr<PhysicMaterial>& s, const CopyContext&) {
        d = s;
    }
};

}  // namespace platform
