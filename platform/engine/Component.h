#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct PointerEventData;
struct ComponentType;

/// Base of everything attached to a GameObject.
///
/// The engine calls these in one order, per object and per frame:
///  - `Awake` once, when the object is first active in the hierarchy (at creation,
///    scene load or `Instantiate`, after every object of that batch exists).
///  - `OnEnable` after `Awake` and each time the component becomes enabled and its
///    object active; `OnDisable` each time that stops (and before `OnDestroy`).
///  - `Start` once, before the component's first `Update`, at the start of the first
///    frame in which it is enabled and active (objects made during an `Update` start
///    on the next frame).
///  - per frame: `Update`, then routines and invokes, then zero or more fixed steps
///    (`FixedUpdate`, the physics step, contact calls, routines waiting for the fixed
///    step), then `LateUpdate`, then end-of-frame routines, destruction and scene switches.
///  - `OnDestroy` once, at the end of the frame in which `Destroy` was asked for,
///    or when its scene unloads; only for components that were awoken.
/// Calls are never made to a component whose object is inactive, nor (for the
/// per-frame calls) to a disabled one.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    /// Calls OnEnable/OnDisable at once when the object is active.
    void set_enabled(bool e);
    /// Enabled, awoken, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    /// Starts a routine owned by this component; it runs at once up to its first
    /// wait and ends when it finishes, is stopped, or the object is destroyed or
    /// deactivated. Returns its id (0 when it could not start).
    RoutineId StartCoroutine(Routine routine);
    /// A stopped routine's locals are destroyed at once (while this component
    /// exists); a routine stopping itself ends at its next wait.
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    /// Calls the registered method `method` after `delay` seconds of game time.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    /// True once Destroy was asked for (gone at the end of the frame).
    bool destroyQueued() const { return destroyQueued_ || destroyed_; }

    /// The registered type of this component (null for unregistered types).
    const ComponentType* type() const { return type_; }
    /// The component's type name for logs: registered name, else the C++ name.
    std::string TypeName() const;

    AliveToken& aliveToken() { return alive_; }
    const AliveToken& aliveToken() const { return alive_; }

    // Lifecycle, in the order documented above.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Contact calls, delivered after the physics step.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Pointer calls, delivered by the UI's hit test to the nearest object at or
    // above the hit that has a component answering true here.
    virtual bool HandlesPointerEvents() const { return false; }
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}

protected:
    /// Hook for components that keep state outside the object (physics bodies,
    /// UI registration): called when the component is attached and detached.
    virtual void OnAttach() {}
    virtual void OnDetach() {}

private:
    friend class GameObject;
    friend class World;
    friend class ComponentRegistry;

    GameObject* gameObject_ = nullptr;
    const ComponentType* type_ = nullptr;
    AliveToken alive_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // between OnEnable and OnDisable
    bool destroyQueued_ = false;
    bool destroyed_ = false;
    int updateSlot_ = -1;  // index in the world's update list, -1 when out
};

}  // namespace platform

// Component's template members are defined beside GameObject's.
#include "platform/engine/GameObject.h"
