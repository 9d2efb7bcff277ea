/*
 * Answers a component's questions from its own flags and its GameObject, and hands routines,
 * delayed calls and enabled changes to the World with itself as the owner. Without a GameObject
 * the queries give null, an empty tag or false.
 */
#include "platform/engine/Component.h"

#include <typeinfo>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace platform {

Component::~Component() { alive_.Kill(); }

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::tag() const {
    // Static, because the caller receives a reference that must outlive this call.
    static const std::string none;
    return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(std::string_view t) const { return gameObject_ && gameObject_->CompareTag(t); }

void Component::set_enabled(bool e) {
    if (enabled_ == e) return;
    // Changed before the World is told, so code run from that call reads the new value.
    enabled_ = e;
    World::Get().OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

std::string Component::TypeName() const {
    if (type_) return type_->name;
    // The text of typeid names depends on the compiler, so it suits logs, not lookups.
    return typeid(*this).name();
}

RoutineId Component::StartCoroutine(Routine routine) { return World::Get().StartRoutine(this, std::move(routine)); }
void Component::StopCoroutine(RoutineId id) { World::Get().StopRoutine(this, id); }
void Component::StopAllCoroutines() { World::Get().StopRoutines(this); }

void Component::Invoke(std::string_view method, float delay) { World::Get().Invoke(this, std::string(method), delay, -1); }
void Component::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    // A rate of zero or less becomes -1, the value Invoke passes for a single call.
    World::Get().Invoke(this, std::string(method), delay, repeatRate > 0 ? repeatRate : -1);
}
void Component::CancelInvoke() { World::Get().CancelInvoke(this, ""); }
void Component::CancelInvoke(std::string_view method) {
    if (!method.empty()) World::Get().CancelInvoke(this, method);
}
bool Component::IsInvoking(std::string_view method) const { return World::Get().IsInvoking(this, method); }

}  // namespace platform
