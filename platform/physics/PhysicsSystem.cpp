/*
 * Mirrors the registered rigid bodies and colliders in a Bullet world, steps that world and
 * answers ray casts from it. Sync carries Transforms and settings into Bullet before a step or
 * ray. After a step, poses and velocities are written back, the touching pairs are compared with
 * those of the step before, and components get enter, stay and exit calls. A solid collider under
 * a body becomes a child shape of that body's compound, while static colliders and triggers get a
 * collision object of their own. Bullet holds raw pointers into this state, so objects must leave
 * its world before they are freed.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/engine/GuardedCall.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// Solid contacts count from this gap down; triggers need a real overlap.
constexpr float kContactOffset = 0.01f;
constexpr float kMinExtent = 1e-4f;
constexpr float kMaxRayLength = 1e5f;
// Bullet takes a mass of 0 to mean an immovable object, so a dynamic body with mass 0 is given
// this instead.
constexpr float kMinMass = 1e-7f;

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return Quaternion{q.x(), q.y(), q.z(), q.w()}.normalized(); }
btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
// Gives a usable shape size for odd input: -2 becomes 2, while 0, NaN and infinity become
// kMinExtent.
float Extent(float v) { return std::isfinite(v) ? std::max(std::fabs(v), kMinExtent) : kMinExtent; }
bool Near(const Vector3& a, const Vector3& b) { return (a - b).sqrMagnitude() < 1e-10f; }
bool Near(const Quaternion& a, const Quaternion& b) { return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-7f; }

Vector3 LinearFactor(RigidbodyConstraints c) {
    using R = RigidbodyConstraints;
    return {HasAll(c, R::FreezePositionX) ? 0.0f : 1.0f, HasAll(c, R::FreezePositionY) ? 0.0f : 1.0f,
            HasAll(c, R::FreezePositionZ) ? 0.0f : 1.0f};
}
Vector3 AngularFactor(RigidbodyConstraints c) {
    using R = RigidbodyConstraints;
    return {HasAll(c, R::FreezeRotationX) ? 0.0f : 1.0f, HasAll(c, R::FreezeRotationY) ? 0.0f : 1.0f,
            HasAll(c, R::FreezeRotationZ) ? 0.0f : 1.0f};
}

// Makes the back-end shape for a collider's geometry at a world scale.
std::unique_ptr<btCollisionShape> MakeShape(const Collider::Geometry& g, const Vector3& scale) {
    using K = Collider::Geometry::Kind;
    switch (g.kind) {
        case K::Box: {
            btVector3 half(Extent(g.size.x * scale.x) * 0.5f, Extent(g.size.y * scale.y) * 0.5f,
                           Extent(g.size.z * scale.z) * 0.5f);
            auto box = std::make_unique<btBoxShape>(half);
            // The margin sits inside the box; keep it small against thin boxes.
            float smallest = std::min({half.x(), half.y(), half.z()});
            // A smallest half extent of 0.05 gives a margin of 0.01; from 0.2 up the cap of 0.04
            // holds.
            box->setMargin(std::min(0.04f, smallest * 0.2f));
            return box;
        }
        case K::Sphere: {
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1,
            // 3, 2) gives 1.5.
            float s = std::max({scale.x, scale.y, scale.z});
            return std::make_unique<btSphereShape>(Extent(g.radius * s));
        }
        case K::Capsule: {
            int axis = std::clamp(g.direction, 0, 2);
            float along = axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z;
            float across = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z)
                                                                              : std::max(scale.x, scale.y);
            float r = Extent(g.radius * across);
            // height runs from end to end, while Bullet wants the straight part between the two
            // caps. Radius 0.5 and height 2 at scale 1 give 2 - 2 * 0.5 = 1; a height below the
            // diameter gives 0, which is a sphere.
            float h = std::isfinite(g.height * along) ? std::max(0.0f, std::fabs(g.height * along) - 2 * r) : 0.0f;
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
    }
    return std::make_unique<btSphereShape>(kMinExtent);
}

}  // namespace

// ---------------------------------------------------------------------------

struct PhysicsSystem::Impl {
    struct BodyState;
    struct ColliderState;

    // What a back-end object stands for (its user pointer).
    struct Owner {
        enum class Kind { Body, Static, Trigger } kind = Kind::Static;
        BodyState* body = nullptr;          // Body: itself; Trigger: the body it moves with (may be null)
        ColliderState* collider = nullptr;  // Static, Trigger
        bool kinematic = false;             // Body
    };

    // Bullet's side of one Rigidbody. The object points at the compound, and the compound at
    // shapes owned by the ColliderStates, so the compound must outlive the object; declaring it
    // first makes it die last.
    struct BodyState {
        Rigidbody* rb = nullptr;
        Owner owner;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> object;
        std::vector<ColliderState*> children;  // compound child index -> collider
        bool inWorld = false;
        bool kinematic = false;
        bool compoundDirty = true;
        float mass = 0;
        // Transform pose at the last exchange; when the Transform differs from it, other code has
        // moved the object.
        Vector3 lastPos;
        Quaternion lastRot;
        Vector3 stepVelocity;  // velocity going into the step, for relative velocities
    };

    // Bullet's side of one Collider, in one of two forms. Solid with a body, it has just a shape,
    // listed in the body's children with its pose in localPos and localRot; static or trigger, it
    // also owns a collision object, with its world pose in lastPos and lastRot.
    struct ColliderState {
        Collider* collider = nullptr;
        Owner owner;
        bool built = false;
        BodyState* body = nullptr;  // the body it moves with
        bool trigger = false;
        Collider::Geometry geom;
        Vector3 scale;
        Vector3 localPos;  // compound children: pose in the body's space
        Quaternion localRot;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;  // static and trigger colliders
        bool inWorld = false;
        Vector3 lastPos;
        Quaternion lastRot;
    };

    // Back-end bounds a ray would read stale: every object's after a change of
    // membership or shape, else just the objects moved since the last update
    // (bodies after a step, objects code moved), so a ray between steps does
    // not recompute the bounds of a level's many unmoved walls.
    bool allBoundsStale = true;
    // Raw pointers, so whatever frees an object has to see to it that AllBoundsChanged empties the
    // list before the next RefreshBounds, which would otherwise read freed memory.
    std::vector<btCollisionObject*> staleBounds;
    void BoundsChanged(btCollisionObject* o) {
        if (!allBoundsStale) staleBounds.push_back(o);
    }
    void AllBoundsChanged() {
        allBoundsStale = true;
        staleBounds.clear();
    }
    void RefreshBounds() {
        if (allBoundsStale) world->updateAabbs();
        else
            for (btCollisionObject* o : staleBounds)
                if (o->getBroadphaseHandle()) world->updateSingleAabb(o);
        allBoundsStale = false;
        staleBounds.clear();
    }

    // The smaller instance ID goes in a, so a pair has one key whichever way round Bullet reports
    // it.
    struct PairKey {
        std::int64_t a = 0, b = 0;
        auto operator<=>(const PairKey&) const = default;
    };
    struct PairState {
        Handle<Collider> a, b;
        bool trigger = false;
        std::vector<ContactPoint> contacts;  // as seen by `a`, collider pointers unset
    };
    // A notice to one side of a pair, complete before the first callback runs. It holds handles
    // rather than pointers, because a callback may destroy what a later event refers to.
    struct Event {
        enum class Type { Enter, Stay, Exit } type = Type::Enter;
        bool trigger = false;
        Handle<Collider> self, other;
        Handle<Rigidbody> selfBody, otherBody;
        Vector3 relativeVelocity;
        std::vector<ContactPoint> contacts;
    };

    // Keeps back-end objects of bodies that share a body apart and lets triggers
    // meet only what moves; two static or kinematic solids never meet.
    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            // Replaces Bullet's group and mask test for pairs. A trigger without a body and a
            // static wall do not pair, as neither has a body. A kinematic body and that trigger
            // do, since one side has a body; the kinematic body and the wall do not, as neither is
            // dynamic.
            auto* o0 = static_cast<const Owner*>(static_cast<btCollisionObject*>(p0->m_clientObject)->getUserPointer());
            auto* o1 = static_cast<const Owner*>(static_cast<btCollisionObject*>(p1->m_clientObject)->getUserPointer());
            if (!o0 || !o1) return false;
            if (o0->body && o0->body == o1->body) return false;
            auto moving = [](const Owner* o) { return o->body != nullptr; };
            auto dynamic = [](const Owner* o) { return o->kind == Owner::Kind::Body && !o->kinematic; };
            if (o0->kind == Owner::Kind::Trigger || o1->kind == Owner::Kind::Trigger) return moving(o0) || moving(o1);
            return dynamic(o0) || dynamic(o1);
        }
    };

    // Later members use earlier ones, so the order of declaration matters: destruction runs
    // backwards and takes the world down first. Reset keeps to the same order by hand.
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    Filter filter;

    // Held by unique_ptr so that addresses stay put while the vectors grow or shrink; the maps,
    // children lists and Bullet's user pointers depend on that.
    std::vector<std::unique_ptr<BodyState>> bodies;  // in order of arrival
    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::unordered_map<const Rigidbody*, BodyState*> bodyOf;
    std::unordered_map<const Collider*, ColliderState*> colliderOf;
    std::map<PairKey, PairState> touching;

    Impl() {
        // One callback for the whole process. Bullet calls it for contacts where an object carries
        // CF_CUSTOM_MATERIAL_CALLBACK, a flag set below on bodies and on lone colliders.
        gContactAddedCallback = &Impl::OnContactAdded;
        MakeWorld();
    }

    ~Impl() { Clear(); }

    void MakeWorld() {
        config = std::make_unique<btDefaultCollisionConfiguration>();
        dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
        broadphase = std::make_unique<btDbvtBroadphase>();
        solver = std::make_unique<btSequentialImpulseConstraintSolver>();
        world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
        world->getPairCache()->setOverlapFilterCallback(&filter);
        world->setGravity(btVector3(0, 0, 0));  // each body gets its own (useGravity)
        AllBoundsChanged();
    }

    // Writes to the components, so they must still exist: a component has to be removed from here
    // before it is destroyed. Touching pairs are dropped without exit events.
    void Clear() {
        for (auto& c : colliders) {
            RemoveOwnObject(*c);
            c->collider->registered_ = false;
        }
        for (auto& b : bodies) {
            if (b->inWorld) world->removeRigidBody(b->object.get());
            b->rb->registered_ = false;
        }
        colliders.clear();
        bodies.clear();
        bodyOf.clear();
        colliderOf.clear();
        touching.clear();
    }

    void Reset() {
        Clear();
        world.reset();
        solver.reset();
        broadphase.reset();
        dispatcher.reset();
        config.reset();
        MakeWorld();
    }

    // -- materials ------------------------------------------------------------

    static Collider* ColliderAt(const btCollisionObject* obj, int index) {
        auto* o = static_cast<const Owner*>(obj->getUserPointer());
        if (!o) return nullptr;
        if (o->kind == Owner::Kind::Body) {
            auto& kids = o->body->children;
            // The index is the child's place in the compound. An index out of range still has one
            // possible answer when the body has a single collider; with more, the result is null.
            if (index < 0 || index >= static_cast<int>(kids.size())) return kids.size() == 1 ? kids[0]->collider : nullptr;
            return kids[static_cast<std::size_t>(index)]->collider;
        }
        return o->collider ? o->collider->collider : nullptr;
    }

    static bool OnContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                               const btCollisionObjectWrapper* w1, int, int index1) {
        static const PhysicMaterial fallback;
        Collider* c0 = ColliderAt(w0->getCollisionObject(), index0);
        Collider* c1 = ColliderAt(w1->getCollisionObject(), index1);
        const PhysicMaterial& m0 = c0 && c0->material ? *c0->material : fallback;
        const PhysicMaterial& m1 = c1 && c1->material ? *c1->material : fallback;
        // Takes the place of the friction and bounce Bullet worked out itself. The clamps are
        // needed because the material's fields are public and can be set past the limits FromJson
        // checks. Two default materials give (0.6 + 0.6) / 2 = 0.6 and no bounce.
        cp.m_combinedFriction = std::max(
            0.0f, PhysicMaterial::Combine(m0.dynamicFriction, m0.frictionCombine, m1.dynamicFriction, m1.frictionCombine));
        cp.m_combinedRestitution = std::clamp(
            PhysicMaterial::Combine(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine), 0.0f, 1.0f);
        return true;
    }

    // -- membership -----------------------------------------------------------

    void AddBody(Rigidbody* rb) {
        if (bodyOf.count(rb)) return;
        // The body is not in the Bullet world yet: the next Sync builds its compound, applies its
        // settings and adds it.
        auto b = std::make_unique<BodyState>();
        b->rb = rb;
        b->owner.kind = Owner::Kind::Body;
        b->owner.body = b.get();
        b->compound = std::make_unique<btCompoundShape>();
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b->compound.get());
        b->object = std::make_unique<btRigidBody>(info);
        b->object->setUserPointer(&b->owner);
        // A resting body would otherwise fall asleep, and Bullet does not move sleeping bodies,
        // whatever velocity Step sets.
        b->object->setActivationState(DISABLE_DEACTIVATION);
        // Without this flag addRigidBody would overwrite the body's gravity with the world's,
        // which is zero.
        b->object->setFlags(b->object->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->object->setCollisionFlags(b->object->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        Transform* t = rb->transform();
        b->lastPos = t->position();
        b->lastRot = t->rotation();
        b->object->setWorldTransform(ToBt(b->lastPos, b->lastRot));
        b->object->setInterpolationWorldTransform(b->object->getWorldTransform());
        bodyOf[rb] = b.get();
        rb->registered_ = true;
        AllBoundsChanged();
        bodies.push_back(std::move(b));
    }

    void RemoveBody(Rigidbody* rb) {
        auto it = bodyOf.find(rb);
        if (it == bodyOf.end()) return;
        BodyState* b = it->second;
        AllBoundsChanged();
        if (b->inWorld) world->removeRigidBody(b->object.get());
        b->inWorld = false;
        // Frees the body's colliders to be placed again by the next Sync, under a body further up
        // or as static. Their body pointer must be null by then, since PlaceCollider would reach
        // into the freed BodyState.
        for (auto& c : colliders) {
            if (c->body != b) continue;
            RemoveOwnObject(*c);  // triggers moving with the body
            c->body = nullptr;
            c->built = false;
        }
        rb->registered_ = false;
        bodyOf.erase(it);
        std::erase_if(bodies, [b](auto& p) { return p.get() == b; });
    }

    void AddCollider(Collider* c) {
        if (colliderOf.count(c)) return;
        auto s = std::make_unique<ColliderState>();
        s->collider = c;
        s->owner.collider = s.get();
        colliderOf[c] = s.get();
        c->registered_ = true;
        colliders.push_back(std::move(s));
    }

    void RemoveCollider(Collider* c) {
        auto it = colliderOf.find(c);
        if (it == colliderOf.end()) return;
        ColliderState* s = it->second;
        RemoveOwnObject(*s);
        // Rebuilt at once instead of being marked dirty, since the shape is freed at the end of
        // this method. The body is then out of the world until the next Sync adds it again.
        if (BodyState* b = s->body; b && !s->trigger) {
            std::erase(b->children, s);
            RebuildCompound(*b);  // the compound must never point at a freed shape
        }
        c->registered_ = false;
        colliderOf.erase(it);
        // Forgetting the pair here means that neither side hears an exit when a collider is
        // disabled or removed while touching.
        std::erase_if(touching, [c](auto& kv) { return kv.second.a.get() == c || kv.second.b.get() == c; });
        std::erase_if(colliders, [s](auto& p) { return p.get() == s; });
    }

    // -- sync: Transforms and settings into the back end --------------------------

    // The nearest body on the collider's object or a parent. Walks the parents
    // against the few bodies there are rather than asking every object for its
    // components.
    BodyState* FindBody(const Collider* c) const {
        if (bodies.empty()) return nullptr;
        // The search begins at the collider's own object, so a body there wins over one on a
        // parent. Its cost grows with the depth of the object times the number of bodies, for each
        // collider at each Sync.
        for (const Transform* t = c->transform(); t; t = t->parent()) {
            const GameObject* go = t->gameObject();
            for (auto& b : bodies)
                if (b->rb->gameObject() == go) return b.get();
        }
        return nullptr;
    }

    void RemoveOwnObject(ColliderState& s) {
        AllBoundsChanged();
        if (s.object && s.inWorld) world->removeCollisionObject(s.object.get());
        s.inWorld = false;
        s.object.reset();
    }

    // Pose of a collider's shape in world space (centre included).
    static void ColliderWorldPose(const Collider* c, Vector3* pos, Quaternion* rot) {
        Transform* t = c->transform();
        *pos = t->TransformPoint(c->geometry().center);
        *rot = t->rotation();
    }

    // Pose of a collider's shape in its body's space, from the local values of
    // the objects in between, so that a body's own motion never changes it.
    void ComputeLocalPose(const ColliderState& s, const BodyState& b, Vector3* pos, Quaternion* rot) const {
        // Works outwards from the shape centre. A collider at (1, 0, 0) under the body, scaled by
        // 2 and with centre (0.5, 0, 0), gives 1 + 2 * 0.5, so (2, 0, 0) when unrotated; a body
        // scale of 3 makes it (6, 0, 0), as Bullet poses carry no scale. On the body's own object
        // the loop does not run and just the centre is scaled.
        Vector3 p = s.geom.center;
        Quaternion r = Quaternion::identity();
        const Transform* bodyT = b.rb->transform();
        for (const Transform* t = s.collider->transform(); t && t != bodyT; t = t->parent()) {
            p = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), p);
            r = t->localRotation() * r;
        }
        *pos = Vector3::Scale(bodyT->lossyScale(), p);
        *rot = r;
    }

    void RebuildCompound(BodyState& b) {
        // Reads localPos and localRot of the children, so these have to be set first. The old
        // compound stays alive until the object points at the new one, and the body is left out of
        // the world for SyncBodySettings to add.
        AllBoundsChanged();
        if (b.inWorld) world->removeRigidBody(b.object.get());
        b.inWorld = false;
        auto compound = std::make_unique<btCompoundShape>();
        for (std::size_t i = 0; i < b.children.size(); ++i)
            compound->addChildShape(ToBt(b.children[i]->localPos, b.children[i]->localRot), b.children[i]->shape.get());
        b.object->setCollisionShape(compound.get());
        b.compound = std::move(compound);
        b.compoundDirty = false;
        b.mass = -1;  // mass properties again
    }

    void ApplyMassProps(BodyState& b) {
        btVector3 inertia(0, 0, 0);
        float mass = std::max(b.rb->mass, kMinMass);
        if (!b.kinematic) {
            // Bullet gives a compound the inertia of its bounding box, so one centred collider is
            // asked directly: a sphere of mass 1 and radius 0.5 gets 0.4 * 1 * 0.25 = 0.1. A body
            // without colliders gets that of a unit cube, mass / 6; zero would keep torque from
            // turning it.
            if (b.children.size() == 1 && Near(b.children[0]->localPos, Vector3::zero()) &&
                Near(b.children[0]->localRot, Quaternion::identity()))
                b.children[0]->shape->calculateLocalInertia(mass, inertia);
            else if (!b.children.empty())
                b.compound->calculateLocalInertia(mass, inertia);
            else
                inertia.setValue(mass / 6, mass / 6, mass / 6);
        }
        b.object->setMassProps(b.kinematic ? 0 : mass, inertia);
        // Step turns torque into spin with the world-space tensor, which is derived here from the
        // new inertia.
        b.object->updateInertiaTensor();
        // The raw mass, not the floored one: with mass 0 a stored 1e-7 would differ at each Sync
        // and be applied again each time.
        b.mass = b.rb->mass;
    }

    void SyncBodySettings(BodyState& b) {
        Rigidbody* rb = b.rb;
        // Bullet filters a pair when its bounds first overlap, so a switch of isKinematic takes
        // the body out and back in to have its pairs judged anew. New bodies and those with a
        // rebuilt compound enter the world here too.
        if (rb->isKinematic != b.kinematic || !b.inWorld) {
            AllBoundsChanged();
            if (b.inWorld) world->removeRigidBody(b.object.get());
            b.inWorld = false;
            b.kinematic = rb->isKinematic;
            b.owner.kinematic = b.kinematic;
            int flags = b.object->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
            if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            b.object->setCollisionFlags(flags);
            ApplyMassProps(b);
            // Group 1 and mask -1 let the default test of a ray callback pass; which pairs collide
            // is up to Filter.
            world->addRigidBody(b.object.get(), 1, -1);
            b.object->setActivationState(DISABLE_DEACTIVATION);
            b.inWorld = true;
        }
        if (b.mass != rb->mass) ApplyMassProps(b);
        b.object->setLinearFactor(ToBt(LinearFactor(rb->constraints)));
        b.object->setAngularFactor(ToBt(AngularFactor(rb->constraints)));
        Vector3 g = rb->useGravity && !b.kinematic ? Physics::gravity() : Vector3::zero();
        b.object->setGravity(ToBt(g));
    }

    void PlaceCollider(ColliderState& s, BodyState* body, bool trigger) {
        // Out of the old place.
        RemoveOwnObject(s);
        if (s.body && !s.trigger) {
            std::erase(s.body->children, &s);
            s.body->compoundDirty = true;
        }
        s.body = body;
        s.trigger = trigger;
        // The old shape is freed here while a compound may still point to it. The dirty mark set
        // above makes Sync build a new compound before the world is stepped or queried.
        s.shape = MakeShape(s.geom, s.scale);
        s.built = true;
        if (body && !trigger) {
            body->children.push_back(&s);
            // Children follow the order in which the colliders arrived.
            std::sort(body->children.begin(), body->children.end(), [this](ColliderState* x, ColliderState* y) {
                return IndexOf(x) < IndexOf(y);
            });
            body->compoundDirty = true;
            return;
        }
        // What remains is a trigger or a solid without a body. A trigger under a body counts as
        // kinematic, as its Transform carries it along, and CF_NO_CONTACT_RESPONSE makes Bullet
        // find its contacts without pushing anything.
        s.owner.kind = trigger ? Owner::Kind::Trigger : Owner::Kind::Static;
        s.owner.body = trigger ? body : nullptr;
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionShape(s.shape.get());
        s.object->setUserPointer(&s.owner);
        int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK |
                    (body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        s.object->setCollisionFlags(flags);
        ColliderWorldPose(s.collider, &s.lastPos, &s.lastRot);
        s.object->setWorldTransform(ToBt(s.lastPos, s.lastRot));
        s.object->setInterpolationWorldTransform(s.object->getWorldTransform());
        world->addCollisionObject(s.object.get(), 1, -1);
        s.object->setActivationState(DISABLE_DEACTIVATION);
        s.inWorld = true;
    }

    std::size_t IndexOf(const ColliderState* s) const {
        for (std::size_t i = 0; i < colliders.size(); ++i)
            if (colliders[i].get() == s) return i;
        return colliders.size();
    }

    // Colliders go first, as placing them and computing their local poses decides which compounds
    // are dirty; the bodies then rebuild those and enter the world.
    void Sync() {
        for (auto& up : colliders) {
            ColliderState& s = *up;
            Collider* c = s.collider;
            BodyState* body = FindBody(c);
            bool trigger = c->isTrigger;
            Collider::Geometry geom = c->geometry();
            Vector3 scale = Abs(c->transform()->lossyScale());
            bool reshape = !s.built || geom != s.geom || !Near(scale, s.scale);
            s.geom = geom;
            s.scale = scale;
            if (reshape || body != s.body || trigger != s.trigger) PlaceCollider(s, body, trigger);
            if (s.body && !s.trigger) {
                Vector3 lp;
                Quaternion lr;
                ComputeLocalPose(s, *s.body, &lp, &lr);
                // lp is in the body's space, so a moving body does not cause a rebuild; moving a
                // child object against its body does.
                if (!Near(lp, s.localPos) || !Near(lr, s.localRot) || reshape) s.body->compoundDirty = true;
                s.localPos = lp;
                s.localRot = lr;
            } else if (s.object) {
                Vector3 p;
                Quaternion r;
                ColliderWorldPose(c, &p, &r);
                if (!(p == s.lastPos) || !(r == s.lastRot)) {
                    s.lastPos = p;
                    s.lastRot = r;
                    s.object->setWorldTransform(ToBt(p, r));
                    BoundsChanged(s.object.get());
                    if (!s.owner.body) s.object->setInterpolationWorldTransform(s.object->getWorldTransform());
                }
            }
        }
        for (auto& b : bodies) {
            if (b->compoundDirty) RebuildCompound(*b);
            SyncBodySettings(*b);
            // Code moved the Transform since the last step: move the body.
            Transform* t = b->rb->transform();
            Vector3 p = t->position();
            Quaternion r = t->rotation();
            // Step stores the pose it left in the Transform, so a body's simulated motion does not
            // count as a move here.
            if (!(p == b->lastPos) || !(r == b->lastRot)) {
                b->lastPos = p;
                b->lastRot = r;
                b->object->setWorldTransform(ToBt(p, r));
                BoundsChanged(b->object.get());
                // Kinematic bodies sweep (their motion gives them a velocity); dynamic ones jump.
                if (!b->kinematic) b->object->setInterpolationWorldTransform(b->object->getWorldTransform());
            }
        }
    }

    // -- the step ---------------------------------------------------------------

    void Step(float dt) {
        Sync();
        for (auto& b : bodies) {
            Rigidbody* rb = b->rb;
            btRigidBody* o = b->object.get();
            if (rb->hasMovePosition_ || rb->hasMoveRotation_) {
                btTransform t = o->getWorldTransform();
                if (rb->hasMovePosition_) t.setOrigin(ToBt(rb->movePosition_));
                if (rb->hasMoveRotation_) t.setRotation(ToBt(rb->moveRotation_));
                o->setWorldTransform(t);
                if (!b->kinematic) o->setInterpolationWorldTransform(t);
            }
            if (b->kinematic) {
                b->stepVelocity = rb->velocity_;
            } else {
                Vector3 lf = LinearFactor(rb->constraints), af = AngularFactor(rb->constraints);
                // Acceleration scales with the step and velocity changes do not: from rest, an
                // acceleration of 10 and a change of 1 at dt 0.02 give 10 * 0.02 + 1 = 1.2.
                // Gravity is absent, since Bullet adds it during the step.
                Vector3 v = rb->velocity_ + rb->pendingDv_ + rb->pendingAccel_ * dt;
                // setLinearVelocity does not apply the linear factor, so frozen axes are zeroed
                // here.
                v = Vector3::Scale(v, lf);
                // Torque and angular impulse pass through the inverse inertia tensor; the angular
                // acceleration and velocity change are added without it.
                btVector3 angularIn = ToBt(rb->pendingAngularImpulse_ + rb->pendingTorque_ * dt);
                Vector3 w = rb->angularVelocity_ + rb->pendingAngularDv_ + rb->pendingAngularAccel_ * dt +
                            FromBt(o->getInvInertiaTensorWorld() * angularIn);
                w = Vector3::Scale(w, af);
                o->setLinearVelocity(ToBt(v));
                o->setAngularVelocity(ToBt(w));
                b->stepVelocity = v;
                // drag: v / (1 + drag * dt) per step, as the back end's per-second damping
                auto damping = [dt](float d) {
                    if (d <= 0 || dt <= 0) return 0.0f;
                    // Bullet multiplies velocity by (1 - damping)^dt, so this solves for the
                    // damping that makes that factor 1 / (1 + d * dt). With d = 1 and dt = 0.02
                    // the factor is 1 / 1.02, and the damping 1 - (1 / 1.02)^50, about 0.63.
                    return std::clamp(1.0f - std::pow(1.0f / (1.0f + d * dt), 1.0f / dt), 0.0f, 1.0f);
                };
                o->setDamping(damping(rb->drag), damping(rb->angularDrag));
            }
            // Cleared for kinematic bodies too, so forces given to one are dropped and not saved
            // up. Since this comes before the callbacks, forces added there are kept for the next
            // step.
            rb->pendingAccel_ = rb->pendingDv_ = Vector3::zero();
            rb->pendingTorque_ = rb->pendingAngularImpulse_ = rb->pendingAngularAccel_ = rb->pendingAngularDv_ = Vector3::zero();
        }

        // A maximum of 0 substeps asks Bullet for one step of exactly dt. With dt about 0 it does
        // nothing and returns 0, so the bounds stay marked as they were.
        if (world->stepSimulation(dt, 0) > 0) {
            // The step brought every bound up to date before it moved the bodies.
            allBoundsStale = false;
            staleBounds.clear();
        }
        for (auto& b : bodies)
            if (b->inWorld) BoundsChanged(b->object.get());

        for (auto& b : bodies) {
            Rigidbody* rb = b->rb;
            btRigidBody* o = b->object.get();
            Transform* t = rb->transform();
            if (!b->kinematic || rb->hasMovePosition_ || rb->hasMoveRotation_) {
                const btTransform& wt = o->getWorldTransform();
                // A kinematic body writes back just the part that was moved through the physics,
                // leaving the rest of the Transform to the code that drives it.
                if (!b->kinematic || rb->hasMovePosition_) t->set_position(FromBt(wt.getOrigin()));
                if (!b->kinematic || rb->hasMoveRotation_) t->set_rotation(FromBt(wt.getRotation()));
            }
            rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
            // Read back and not copied from Bullet, because going through a parent may round the
            // values, and the next Sync compares with what the Transform returns.
            b->lastPos = t->position();
            b->lastRot = t->rotation();
            rb->velocity_ = FromBt(o->getLinearVelocity());
            rb->angularVelocity_ = FromBt(o->getAngularVelocity());
            if (b->kinematic) b->stepVelocity = rb->velocity_;
        }

        // The events are gathered first, because the callbacks may move, add or remove the bodies
        // and colliders that CollectEvents reads.
        std::vector<Event> events = CollectEvents();
        Deliver(events);
    }

    // -- contacts ---------------------------------------------------------------

    Rigidbody* BodyOf(const Collider* c) const {
        auto it = colliderOf.find(c);
        if (it == colliderOf.end() || !it->second->body) return nullptr;
        return it->second->body->rb;
    }

    Vector3 StepVelocityOf(const Collider* c) const {
        auto it = colliderOf.find(c);
        if (it == colliderOf.end() || !it->second->body) return Vector3::zero();
        return it->second->body->stepVelocity;
    }

    std::vector<Event> CollectEvents() {
        std::map<PairKey, PairState> now;
        int manifolds = dispatcher->getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            const btCollisionObject* o0 = m->getBody0();
            const btCollisionObject* o1 = m->getBody1();
            for (int k = 0; k < m->getNumContacts(); ++k) {
                const btManifoldPoint& p = m->getContactPoint(k);
                Collider* c0 = ColliderAt(o0, p.m_index0);
                Collider* c1 = ColliderAt(o1, p.m_index1);
                if (!c0 || !c1 || c0 == c1) continue;
                bool trigger = c0->isTrigger || c1->isTrigger;
                // Bullet keeps points for shapes that are near but apart. A gap of 0.005 counts
                // for solids, whose limit is 0.01, but not for triggers, whose limit is 0.
                if (p.getDistance() >= (trigger ? 0.0f : kContactOffset)) continue;
                // With IDs 7 and 3 for c0 and c1, swap is true, the key is {3, 7} and a is the
                // collider with ID 3.
                bool swap = c1->GetInstanceID() < c0->GetInstanceID();
                PairKey key = swap ? PairKey{c1->GetInstanceID(), c0->GetInstanceID()}
                                   : PairKey{c0->GetInstanceID(), c1->GetInstanceID()};
                auto [it, added] = now.try_emplace(key);
                PairState& ps = it->second;
                if (added) {
                    ps.a = swap ? c1 : c0;
                    ps.b = swap ? c0 : c1;
                    ps.trigger = trigger;
                }
                if (trigger) continue;
                ContactPoint cp;
                cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
                // The back end's normal points from body 1 towards body 0.
                Vector3 n = FromBt(p.m_normalWorldOnB).normalized();
                // Unswapped, a is c0, and a normal towards body 0 is what a should see; swapped,
                // it is turned round.
                cp.normal = swap ? -n : n;
                cp.separation = p.getDistance();
                ps.contacts.push_back(cp);
            }
        }

        std::vector<Event> events;
        auto add = [&](const PairState& ps, Event::Type type) {
            Collider* a = ps.a.get();
            Collider* b = ps.b.get();
            if (!a || !b) return;
            for (int side = 0; side < 2; ++side) {
                Collider* self = side == 0 ? a : b;
                Collider* other = side == 0 ? b : a;
                Event e;
                e.type = type;
                e.trigger = ps.trigger;
                e.self = self;
                e.other = other;
                e.selfBody = BodyOf(self);
                e.otherBody = BodyOf(other);
                // A body falling at (0, -5, 0) onto a static floor is told (0, 5, 0), and the
                // floor (0, -5, 0).
                e.relativeVelocity = StepVelocityOf(other) - StepVelocityOf(self);
                if (type != Event::Type::Exit) {
                    e.contacts = ps.contacts;
                    if (side == 1)
                        for (auto& cp : e.contacts) cp.normal = -cp.normal;
                }
                events.push_back(std::move(e));
            }
        };
        // touching still holds the previous step here and is replaced after both loops. The maps
        // are sorted by key, so within each loop events come in order of instance ID.
        for (auto& [key, ps] : now) add(ps, touching.count(key) ? Event::Type::Stay : Event::Type::Enter);
        // Exits last: a body leaving one of two walls hears it after the stay of the other.
        for (auto& [key, ps] : touching)
            if (!now.count(key)) add(ps, Event::Type::Exit);
        touching = std::move(now);
        return events;
    }

    static bool Receives(GameObject* go) { return go && go->activeInHierarchy() && !go->destroyQueued(); }

    template <typename F>
    static void Call(Component* c, const char* what, F&& f) {
        GuardedCall(c, what, std::forward<F>(f));
    }

    static void Deliver(const std::vector<Event>& events) {
        for (const Event& e : events) {
            Collider* self = e.self.get();
            Collider* other = e.other.get();
            if (!self || !other) continue;
            Rigidbody* selfBody = e.selfBody.get();
            Rigidbody* otherBody = e.otherBody.get();

            Collision col;
            if (!e.trigger) {
                col.collider = other;
                col.rigidbody = otherBody;
                col.gameObject = otherBody ? otherBody->gameObject() : other->gameObject();
                col.transform = col.gameObject->transform();
                col.relativeVelocity = e.relativeVelocity;
                col.contacts = e.contacts;
                for (auto& cp : col.contacts) {
                    cp.thisCollider = self;
                    cp.otherCollider = other;
                }
            }

            // The collider's object hears first, then the body's object when it is another one, so
            // a child collider reports to both without calling an object twice.
            Handle<GameObject> receivers[2] = {self->gameObject(), nullptr};
            if (selfBody && selfBody->gameObject() != self->gameObject()) receivers[1] = selfBody->gameObject();
            for (auto& h : receivers) {
                if (!Receives(h.get())) continue;
                // A copy as handles, because a callback may add or remove components while the
                // loop runs.
                std::vector<Handle<Component>> comps;
                for (auto& c : h->components()) comps.emplace_back(c.get());
                for (auto& hc : comps) {
                    // An earlier call may have deactivated or destroyed the receiver or the other side.
                    GameObject* go = h.get();
                    Component* c = hc.get();
                    Collider* o = e.other.get();
                    if (!Receives(go) || !o) break;
                    if (!c || c->destroyQueued()) continue;
                    if (e.trigger) {
                        switch (e.type) {
                            case Event::Type::Enter: Call(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*o); }); break;
                            case Event::Type::Stay: Call(c, "OnTriggerStay", [&] { c->OnTriggerStay(*o); }); break;
                            case Event::Type::Exit: Call(c, "OnTriggerExit", [&] { c->OnTriggerExit(*o); }); break;
                        }
                    } else {
                        switch (e.type) {
                            case Event::Type::Enter: Call(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(col); }); break;
                            case Event::Type::Stay: Call(c, "OnCollisionStay", [&] { c->OnCollisionStay(col); }); break;
                            case Event::Type::Exit: Call(c, "OnCollisionExit", [&] { c->OnCollisionExit(col); }); break;
                        }
                    }
                }
            }
        }
    }

    // -- queries ----------------------------------------------------------------

    struct RayCallback : btCollisionWorld::RayResultCallback {
        int layerMask = -1;
        bool hitTriggers = true;
        const Component* ignore = nullptr;
        Collider* collider = nullptr;
        btVector3 normal;

        bool Ignored(Collider* c) const {
            if (!ignore) return false;
            if (ignore == c) return true;
            if (auto* rb = dynamic_cast<const Rigidbody*>(ignore)) return c->attachedRigidbody() == rb;
            // Must come before the object test: ignoring one collider would otherwise drop its
            // siblings on the same object.
            if (dynamic_cast<const Collider*>(ignore)) return false;
            return c->gameObject() == ignore->gameObject();
        }

        // Objects whose every result would be dropped below are not tested at
        // all: the ignored body (the ray often starts inside it) and, when
        // triggers are not asked for, a trigger's own object.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!RayResultCallback::needsCollision(proxy)) return false;
            const auto* o = static_cast<const Owner*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
            if (!o) return true;
            if (o->kind == Owner::Kind::Trigger && !hitTriggers) return false;
            return !(o->kind == Owner::Kind::Body && ignore && o->body->rb == ignore);
        }

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            // For a compound, Bullet passes the child's index as the triangle index; a plain shape
            // brings none.
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = ColliderAt(r.m_collisionObject, index);
            // Returning the old fraction rejects the hit and lets the ray go on looking behind it.
            // A fraction of 0 means that the ray starts at or inside the shape.
            if (!c || r.m_hitFraction <= 0) return m_closestHitFraction;
            // The & 31 keeps the shift within range. The mask -5 has bit 2 clear, so a collider on
            // layer 2 fails: -5 & 4 is 0.
            if (!(static_cast<unsigned>(layerMask) & (1u << (c->gameObject()->layer() & 31)))) return m_closestHitFraction;
            if (c->isTrigger && !hitTriggers) return m_closestHitFraction;
            if (Ignored(c)) return m_closestHitFraction;
            if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            collider = c;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    };

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance, int layerMask,
                 const Component* ignore, bool hitTriggers) {
        Vector3 dir = direction.normalized();
        // Written with ! so that a NaN distance is turned away as well.
        if (dir.sqrMagnitude() == 0 || !(maxDistance >= 0)) return false;
        float length = std::min(maxDistance, kMaxRayLength);
        // Sync moves objects and marks their bounds, so it has to run first; with stale bounds the
        // ray could miss an object at its new place.
        Sync();
        RefreshBounds();
        btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
        RayCallback cb;
        cb.layerMask = layerMask;
        cb.hitTriggers = hitTriggers;
        cb.ignore = ignore;
        world->rayTest(from, to, cb);
        if (!cb.collider) return false;
        if (hit) {
            hit->collider = cb.collider;
            hit->distance = cb.m_closestHitFraction * length;
            hit->point = origin + dir * hit->distance;
            hit->normal = FromBt(cb.normal).normalized();
            hit->rigidbody = cb.collider->attachedRigidbody();
            hit->transform = hit->rigidbody ? hit->rigidbody->transform() : cb.collider->transform();
        }
        return true;
    }
};

// ---------------------------------------------------------------------------

PhysicsSystem& PhysicsSystem::Get() { return World::Get().Require<PhysicsSystem>(SystemSlot::Physics); }
PhysicsSystem* PhysicsSystem::Find() { return World::Get().Find<PhysicsSystem>(SystemSlot::Physics); }

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::OnFixedStep(float dt) { impl_->Step(dt); }

void PhysicsSystem::OnReset() {
    // Drops the registrations as well, so components have to be added again to take part.
    impl_->Reset();
    Physics::set_gravity(Physics::kDefaultGravity);
    Physics::set_queriesHitTriggers(true);
}

std::size_t PhysicsSystem::bodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsSystem::colliderCount() const { return impl_->colliders.size(); }

void PhysicsSystem::Add(Rigidbody* body) { impl_->AddBody(body); }
void PhysicsSystem::Remove(Rigidbody* body) { impl_->RemoveBody(body); }
void PhysicsSystem::Add(Collider* collider) { impl_->AddCollider(collider); }
void PhysicsSystem::Remove(Collider* collider) { impl_->RemoveCollider(collider); }

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                            int layerMask, const Component* ignore, bool hitTriggers) {
    return impl_->Raycast(origin, direction, hit, maxDistance, layerMask, ignore, hitTriggers);
}

Rigidbody* PhysicsSystem::AttachedBody(const Collider* collider) const {
    if (!collider || !collider->registered_) return nullptr;
    // Walks the parents afresh and does not use the body noted by the last Sync, so a collider
    // moved to another parent gets the right answer at once.
    Impl::BodyState* b = impl_->FindBody(collider);
    return b ? b->rb : nullptr;
}

}  // namespace platform
