/*
 * Keeps the parent and child links and converts between local and world values. Only local values
 * are stored: the world getters walk up the parent chain on each call, and the world setters
 * convert into the parent's space first. SetParent changes both sides of the link, moves the
 * subtree to the new parent's scene, restores the world pose if asked and has the World refresh
 * the active states.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace platform {
namespace {

// A zero scale cannot be undone, so such an axis yields 0 instead of infinity or NaN: 4 / 2 gives
// 2, 4 / 0 gives 0.
float SafeDiv(float a, float b) { return std::abs(b) < 1e-12f ? 0.0f : a / b; }

}  // namespace

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        Scene* s = gameObject()->scene();
        if (!s) return 0;
        auto roots = s->GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), gameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;  // root order is creation order
    auto& v = parent_->children_;
    std::erase(v, this);
    // Clamped after the removal: with children A, B, C, moving A to 2 leaves B, C and inserts at
    // 2, giving B, C, A.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

// childCount still includes this child, so the index is one too high until SetSiblingIndex clamps
// it.
void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 0); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// An object counts as its own child here; SetParent relies on that to refuse an object as its own
// parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Takes the first child with a matching name at each level and does not back up: with two children
// called A, "A/B" looks only under the first. Empty parts are skipped, so "/A//B" equals "A/B"; a
// path without names gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        cur = next;
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

void Transform::RemoveChild(Transform* child) { std::erase(children_, child); }

void Transform::DetachChildren() {
    // SetParent removes each child from children_, so the loop needs its own copy.
    auto kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Errorf("cannot parent '{}' under its own descendant '{}'", gameObject()->name(), parent->gameObject()->name());
        return;
    }
    // Read before parent_ changes; afterwards these getters would answer through the new parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) parent_->RemoveChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);

    // The subtree follows its new parent's scene.
    Scene* from = gameObject()->scene();
    Scene* to = parent ? parent->gameObject()->scene() : from;
    if (from && to && from != to) {
        std::vector<GameObject*> subtree;
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            subtree.push_back(t->gameObject());
            for (Transform* c : t->children_) stack.push_back(c);
        }
        for (GameObject* o : subtree) to->Adopt(from->Release(o));
    }

    if (worldPositionStays) {
        set_position(wp);
        set_rotation(wr);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // Divides per axis: world scale 1 under a parent of scale 2 becomes local 0.5.
        localScale_ = {SafeDiv(ws.x, ps.x), SafeDiv(ws.y, ps.y), SafeDiv(ws.z, ps.z)};
    }
    World::Get().OnHierarchyActiveChanged(gameObject());
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 r = p;
    // Scales, rotates, then shifts at each level, from this object up to the root. Unrotated, with
    // scale 2 and position x = 1, a point at x = 3 lands on 7.
    for (const Transform* t = this; t; t = t->parent_) r = t->localRotation_ * Vector3::Scale(t->localScale_, r) + t->localPosition_;
    return r;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    std::vector<const Transform*> chain;
    for (const Transform* t = this; t; t = t->parent_) chain.push_back(t);
    Vector3 r = p;
    // Undoes TransformPoint from the root down, with shift, rotation and scale in the opposite
    // order: (7 - 1) / 2 = 3. An axis with zero scale comes back as 0.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform* t = *it;
        Vector3 q = Quaternion::Inverse(t->localRotation_) * (r - t->localPosition_);
        r = {SafeDiv(q.x, t->localScale_.x), SafeDiv(q.y, t->localScale_.y), SafeDiv(q.z, t->localScale_.z)};
    }
    return r;
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::set_position(const Vector3& p) { localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p; }

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

void Transform::set_rotation(const Quaternion& q) {
    localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(t->localScale_, s);
    return s;
}

void Transform::Translate(const Vector3& d, Space space) {
    // The Self direction is rotated but not scaled, so d keeps its length in world units.
    if (space == Space::World) set_position(position() + d);
    else set_position(position() + TransformDirection(d));
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion r = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) localRotation_ = (localRotation_ * r).normalized();
    else set_rotation(r * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 d = worldPoint - position();
    // Within 1e-6 of the target there is no usable direction, so the rotation stays.
    if (d.sqrMagnitude() < 1e-12f) return;
    set_rotation(Quaternion::LookRotation(d, worldUp));
}

}  // namespace platform
