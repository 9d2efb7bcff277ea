#pragma once
#include <string>
#include <vector>

#include "platform/engine/EngineFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physicstest {

using namespace platform;

/// A fresh world with the physics components registered; frames of one fixed
/// step each unless a test says otherwise.
class PhysicsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        RegisterPhysicsComponents();
        EngineTest::SetUp();
    }

public:
    void Steps(int n) { Frames(n, 0.02f); }

    static GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, bool body = false) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position(pos);
        go->AddComponent<BoxCollider>()->size = size;
        if (body) go->AddComponent<Rigidbody>();
        return go;
    }
    static GameObject* Ball(const std::string& name, Vector3 pos, float radius = 0.5f, bool body = true) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position(pos);
        go->AddComponent<SphereCollider>()->radius = radius;
        if (body) go->AddComponent<Rigidbody>();
        return go;
    }
    /// A 20 x 1 x 20 floor whose top is at y = 0.
    static GameObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
};

/// Writes every contact call as "Label:Call:Other" into a shared log.
class ContactLog : public Component {
public:
    static inline std::vector<std::string>* log = nullptr;
    std::string label = "c";
    std::vector<Collision> collisions;  // copies of what Enter/Stay got, pointers not to be used later

    void Note(const char* what, const Component& other) {
        if (log) log->push_back(label + ":" + what + ":" + other.gameObject()->name());
    }
    void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", *c.collider), collisions.push_back(c); }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", *c.collider), collisions.push_back(c); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }
    void OnTriggerEnter(Collider& o) override { Note("TriggerEnter", o); }
    void OnTriggerStay(Collider& o) override { Note("TriggerStay", o); }
    void OnTriggerExit(Collider& o) override { Note("TriggerExit", o); }
};

}  // namespace physicstest
