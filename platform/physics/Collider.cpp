/*
 * Enters a collision shape into the physics simulation and takes it out as its component comes and
 * goes, and reads a shape's material from JSON. Teardown asks for the system with Find and does
 * nothing when that gives null.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

Rigidbody* Collider::attachedRigidbody() const { return PhysicsSystem::Get().AttachedBody(this); }

void Collider::OnEnable() {
    if (gameObject()->isLive()) PhysicsSystem::Get().Add(this);
}

void Collider::OnDisable() {
    if (auto* p = PhysicsSystem::Find()) p->Remove(this);
}

void Collider::OnDetach() {
    if (auto* p = PhysicsSystem::Find(); p && registered_) p->Remove(this);
}

bool FieldTraits<std::shared_ptr<PhysicMaterial>>::Read(std::shared_ptr<PhysicMaterial>& v, const nlohmann::json& j,
                                                        LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return true;
    }
    // Inline settings make a new material for this one field; on an error the field keeps its old
    // value.
    if (j.is_object() && !j.contains("asset")) {
        std::string error;
        auto m = PhysicMaterial::FromJson(j, &error);
        if (!m) return ctx.Error("material: " + error), false;
        v = std::move(m);
        return true;
    }
    std::string address;
    if (j.is_string()) address = j.get<std::string>();
    else if (j.is_object() && j["asset"].is_string()) address = j["asset"].get<std::string>();
    else return ctx.Error("material: expected an asset address or an object of material settings"), false;
    v = std::dynamic_pointer_cast<PhysicMaterial>(ResolveAsset(typeid(PhysicMaterial), address));
    // An asset of another type fails the cast and is reported like a missing one; v is null by
    // then.
    if (!v) return ctx.Error("material: no physic material at '" + address + "'"), false;
    return true;
}

}  // namespace platform
