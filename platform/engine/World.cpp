/*
 * Runs the frame and owns the scenes, systems, routines, timed calls and queues of postponed work.
 * Step sets the clock, then calls components, systems, routines and invokes in a fixed order.
 * Destroy and AtEndOfFrame postpone their work while a frame runs, and Step carries it out after
 * the end-of-frame routines. Awake, Update and the like go through Call, whose depth count makes
 * Destroy wait outside frames too. Called code may change the lists being walked, so the loops use
 * fixed counts, copies, handles and nulled slots.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GuardedCall.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace platform {

// running marks a coroutine that is now on the call stack and must not be destroyed; stopRequested
// passes a stop on to the code that resumed it. A dead entry stays listed until RunRoutines erases
// it.
struct World::RoutineEntry {
    RoutineId id = 0;
    Handle<Component> host;
    const Component* hostKey = nullptr;  // identity for stop calls, never dereferenced
    Routine::Handle root;
    bool running = false;
    bool stopRequested = false;
    bool dead = false;
    ~RoutineEntry() {
        // Covers entries dropped with their frame intact, such as those whose host is gone or
        // those cleared by Reset.
        if (root) root.destroy();
    }
};

// A timed call by method name. key is only compared, so matching does not depend on the handle.
// Cancelled entries stay until RunInvokes erases them.
struct World::InvokeEntry {
    Handle<Component> target;
    const Component* key = nullptr;
    std::string method;
    double next = 0;
    float repeat = -1;  // < 0: once
    bool cancelled = false;
};

// One of the two handles is set and the other stays empty. The due time is game time, so it is not
// reached while the time scale is 0.
struct World::DelayedDestroy {
    Handle<GameObject> object;
    Handle<Component> component;
    double at = 0;
};

World& World::Get() {
    static World* w = new World();  // lives for the process; destroying it at exit would race static systems
    return *w;
}

// keep_ stays outside scenes_, so replacing the loaded scenes does not touch the objects in it.
World::World() : keep_(std::make_unique<Scene>("DontDestroyOnLoad", "", -1, true)) {
    keep_->isLoaded_ = true;
}

template <typename F>
void World::Call(Component* c, const char* what, F&& f) {
    // While a component's call runs, a Destroy outside a frame is queued: the
    // caller (often the component itself, in Awake) is still in use.
    struct Depth {
        int& d;
        explicit Depth(int& x) : d(x) { ++d; }
        // Runs on an exception as well, so the count cannot stay raised and leave later destroys
        // queued.
        ~Depth() { --d; }
    } depth(callDepth_);
    GuardedCall(c, what, std::forward<F>(f));
}

const char* SystemSlotName(SystemSlot slot) {
    switch (slot) {
        case SystemSlot::Pointer: return "pointer";
        case SystemSlot::Assets: return "assets";
        case SystemSlot::Services: return "services";
        case SystemSlot::Dispatch: return "main-thread dispatch";
        case SystemSlot::Animation: return "animation";
        case SystemSlot::Tweens: return "tweens";
        case SystemSlot::Physics: return "physics";
        case SystemSlot::Scenes: return "scenes";
        case SystemSlot::Save: return "save";
        case SystemSlot::Draw: return "draw";
    }
    return "?";
}

SystemList& SystemList::Set(SystemSlot slot, std::unique_ptr<EngineSystem> system) {
    slots_[static_cast<std::size_t>(slot)] = std::move(system);
    return *this;
}

template <typename F>
void World::ForEachSystem(F&& f) {
    for (auto& s : systems_.slots_)
        if (s) f(*s);
}

void World::Install(SystemList systems) {
    // A swap now could free a system that ForEachSystem is in the middle of calling.
    if (inFrame_) {
        Log::Error("World::Install called during a frame: the system list is only replaced between frames");
        std::abort();
    }
    // The old ones go after the swap, so none is reachable while it is destroyed.
    SystemList old = std::move(systems_);
    systems_ = std::move(systems);
}

void World::MissingSystem(SystemSlot slot) {
    Log::Errorf("the frame has no {} system: build the system list with it before using it (World::Install)",
                SystemSlotName(slot));
    std::abort();
}

void World::Reset() {
    // Objects go before the queues are cleared: their OnDestroy may still queue destroys, invokes
    // or actions, which the clears below then drop.
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        Scene* s = it->get();
        for (GameObject* root : s->GetRootGameObjects()) DestroyImmediate(root);
    }
    for (GameObject* root : keep_->GetRootGameObjects()) DestroyImmediate(root);
    scenes_.clear();
    activeScene_ = nullptr;
    {
        // A routine's locals may touch the list while their frames go.
        auto routines = std::move(routines_);
        routines_.clear();
    }
    invokes_.clear();
    delayedDestroys_.clear();
    pendingObjectDestroys_.clear();
    pendingComponentDestroys_.clear();
    endOfFrame_.clear();
    updateList_.clear();
    iterating_ = 0;
    fixedAccumulator_ = 0;
    fixedStepCount_ = 0;
    phase_ = Phase::None;
    inFrame_ = false;
    Time::Reset();
    Input::Reset();
    // The systems stay installed and are told last, when the world is already empty.
    ForEachSystem([](EngineSystem& s) { s.OnReset(); });
}

// ---------------------------------------------------------------------------
// Scenes

Scene* World::CreateScene(const std::string& name, const std::string& path, int buildIndex, bool additive) {
    if (!additive) {
        // Moved out first, so code run by the teardown finds no loaded scenes and no active one.
        // The old Scene objects live until this block ends, after the systems have been told.
        auto old = std::move(scenes_);
        scenes_.clear();
        activeScene_ = nullptr;
        for (auto& s : old) {
            for (GameObject* root : s->GetRootGameObjects()) DestroyImmediate(root);
            s->isLoaded_ = false;
            Scene& ref = *s;
            ForEachSystem([&](EngineSystem& sys) { sys.OnSceneUnloaded(ref); });
        }
    }
    auto scene = std::make_unique<Scene>(name, path, buildIndex, true);
    scene->isLoaded_ = true;
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    if (!activeScene_) activeScene_ = raw;
    return raw;
}

void World::UnloadScene(Scene* s) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == s; });
    if (it == scenes_.end()) return;
    for (GameObject* root : s->GetRootGameObjects()) DestroyImmediate(root);
    // Held here so the systems can still read the scene; it is freed on return.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    owned->isLoaded_ = false;
    if (activeScene_ == s) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    ForEachSystem([&](EngineSystem& sys) { sys.OnSceneUnloaded(*owned); });
}

void World::SetActiveScene(Scene* s) {
    // Null, a scene that is not live and the keep scene are ignored.
    if (s && s->isLive() && s != keep_.get()) activeScene_ = s;
}

void World::DontDestroyOnLoad(GameObject* go) {
    if (!go || !go->isLive()) return;
    Transform* root = go->transform()->root();
    GameObject* rootGo = root->gameObject();
    if (rootGo != go) Log::Warningf("DontDestroyOnLoad only works on root objects; keeping the root of '{}'", go->name());
    if (rootGo->scene_ == keep_.get()) return;
    std::vector<GameObject*> subtree;
    // Each object has its own scene_, so the whole subtree has to move, not just the root.
    CollectSubtree(rootGo, subtree);
    for (GameObject* o : subtree) keep_->Adopt(o->scene_->Release(o));
}

// ---------------------------------------------------------------------------
// Activation

void World::Attach(GameObject* go, std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = go;
    // Looked up by C++ type when none was set before; Invoke refuses a component without a type.
    if (!raw->type_) raw->type_ = ComponentRegistry::Get().FindByCpp(typeid(*raw));
    go->components_.push_back(std::move(c));
    raw->OnAttach();
    // OnAttach also runs on inactive objects, while Awake waits until the object is live and
    // active.
    if (go->isLive() && go->activeInHierarchy_) ActivateComponent(raw);
}

// Awake runs once, at the first activation, even if the component is disabled; OnEnable also needs
// enabled_. Each flag is set before its call, so a nested activation does not repeat the call.
void World::ActivateComponent(Component* c) {
    if (c->destroyed_) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        Call(c, "Awake", [&] { c->Awake(); });
    }
    GameObject* go = c->gameObject_;
    // Awake may have destroyed, disabled or deactivated the component, or already enabled it
    // through a nested call.
    if (c->destroyed_ || !go->activeInHierarchy_ || !c->enabled_ || c->onEnableCalled_) return;
    c->onEnableCalled_ = true;
    AddToUpdateList(c);
    Call(c, "OnEnable", [&] { c->OnEnable(); });
}

void World::DeactivateComponent(Component* c) {
    // OnDisable answers an earlier OnEnable; without one there is nothing to undo.
    if (!c->onEnableCalled_) return;
    c->onEnableCalled_ = false;
    RemoveFromUpdateList(c);
    Call(c, "OnDisable", [&] { c->OnDisable(); });
}

void World::OnComponentEnabledChanged(Component* c) {
    GameObject* go = c->gameObject_;
    if (!go || !go->isLive() || !go->activeInHierarchy_) return;
    if (c->enabled_) ActivateComponent(c);
    else DeactivateComponent(c);
}

// Works from parent to child, as each result depends on the parent's state. Turning off ends a
// component's routines for good, while its invokes stay listed and wait in RunInvokes.
void World::RefreshActive(GameObject* go, bool parentActive) {
    bool now = parentActive && go->activeSelf_ && !go->destroyed();
    if (now != go->activeInHierarchy_) {
        go->activeInHierarchy_ = now;
        // Snapshot: a call may add or remove components.
        std::vector<Handle<Component>> comps;
        for (auto& c : go->components_) comps.emplace_back(c.get());
        for (auto& h : comps) {
            Component* c = h.get();
            if (!c) continue;
            if (now) {
                ActivateComponent(c);
            } else {
                DeactivateComponent(c);
                StopRoutines(c);
            }
            // A call may have flipped the flag back; follow the latest state.
            if (go->activeInHierarchy_ != now) return;
        }
    }
    // The calls above and below may destroy or move children: the handles catch the first case,
    // the parent check the second.
    std::vector<Handle<GameObject>> kids;
    for (Transform* t : go->transform_->children()) kids.emplace_back(t->gameObject());
    for (auto& k : kids)
        if (GameObject* child = k.get(); child && child->transform_->parent() == go->transform_)
            RefreshActive(child, go->activeInHierarchy_);
}

void World::OnHierarchyActiveChanged(GameObject* go) {
    if (!go->isLive()) return;
    Transform* p = go->transform_->parent();
    // A root counts as having an active parent, so its own activeSelf_ decides.
    RefreshActive(go, p ? p->gameObject()->activeInHierarchy_ : true);
}

void World::Place(GameObject* root) { OnHierarchyActiveChanged(root); }

// ---------------------------------------------------------------------------
// Update list: slots are nulled during iteration and compacted after.

void World::AddToUpdateList(Component* c) {
    if (c->updateSlot_ >= 0) return;
    // updateSlot_ is the index in updateList_, or -1 when not listed, so removal needs no search.
    // New components join at the end, past the count that a running pass has taken.
    c->updateSlot_ = static_cast<int>(updateList_.size());
    updateList_.push_back(c);
}

void World::RemoveFromUpdateList(Component* c) {
    if (c->updateSlot_ < 0) return;
    // During a pass the slot is only nulled, so the other indexes hold still; the list is
    // compacted when the pass ends.
    updateList_[c->updateSlot_] = nullptr;
    c->updateSlot_ = -1;
    updateListDirty_ = true;
    if (iterating_ == 0) CompactUpdateList();
}

void World::CompactUpdateList() {
    if (!updateListDirty_) return;
    // Keeps the order: A, null, C becomes A, C, and C's updateSlot_ goes from 2 to 1.
    std::size_t w = 0;
    for (std::size_t r = 0; r < updateList_.size(); ++r) {
        if (Component* c = updateList_[r]) {
            c->updateSlot_ = static_cast<int>(w);
            updateList_[w++] = c;
        }
    }
    updateList_.resize(w);
    updateListDirty_ = false;
}

std::size_t World::updateListSize() const {
    return std::count_if(updateList_.begin(), updateList_.end(), [](Component* c) { return c != nullptr; });
}

// ---------------------------------------------------------------------------
// The frame

void World::Step(float dt, float realDt) {
    if (dt < 0) dt = 0;
    // A negative realDt stands for dt as it is before the clamp below.
    if (realDt < 0) realDt = dt;
    inFrame_ = true;
    Time::frameCount_++;
    // A long frame is cut to 1/3 s before scaling: dt 0.5 at time scale 2 gives an unscaled delta
    // of 0.333 and a game delta of 0.667. The real clock takes realDt uncut.
    Time::unscaledDeltaTime_ = std::min(dt, Time::maximumDeltaTime_);
    Time::deltaTime_ = Time::unscaledDeltaTime_ * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
    Time::unscaledTime_ += Time::unscaledDeltaTime_;
    Time::realtime_ += realDt;

    Input::BeginFrame();
    ForEachSystem([](EngineSystem& s) { s.OnFrameBegin(); });

    // Start pass, then Update, over the components listed when the pass began.
    phase_ = Phase::Update;
    ++iterating_;
    // Components enabled during the pass land past n; if they have not started, their Start comes
    // next frame.
    std::size_t n = updateList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (c && !c->started_) {
            c->started_ = true;
            Call(c, "Start", [&] { c->Start(); });
        }
    }
    // A separate loop, so this pass's Start calls are over before the first Update.
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (c && c->started_) Call(c, "Update", [&] { c->Update(); });
    }
    --iterating_;
    CompactUpdateList();
    ForEachSystem([](EngineSystem& s) { s.OnUpdate(); });
    RunRoutines(Phase::Update);
    RunInvokes();
    // Due objects are only queued here, because inFrame_ is set; FlushDestroys takes them at the
    // end of the frame.
    RunDelayedDestroys();

    // Fixed steps at 0.02 s of game time (none while the time scale is 0).
    fixedAccumulator_ += Time::deltaTime_;
    // With the defaults, 0.3333 / 0.02 + 0.5 = 17.17 allows 17 steps a frame. A fixed step of 1 s
    // gives 0.83, which truncates to 0 and is raised to 1.
    int maxSteps = std::max(1, static_cast<int>(Time::maximumDeltaTime_ / Time::fixedDeltaTime_ + 0.5f));
    int steps = 0;
    const double eps = 1e-7;
    // The remainder carries over: two frames of 0.05 s give 2 steps, then 3. eps keeps a sum that
    // rounding left just short of a step from slipping to the next frame.
    while (fixedAccumulator_ + eps >= Time::fixedDeltaTime_ && steps < maxSteps) {
        fixedAccumulator_ -= Time::fixedDeltaTime_;
        ++steps;
        ++fixedStepCount_;
        Time::fixedTime_ += Time::fixedDeltaTime_;
        // Makes Time::deltaTime and Time::time answer with the fixed values for the components,
        // systems and routines of this step.
        Time::inFixedStep_ = true;
        phase_ = Phase::Fixed;
        ++iterating_;
        std::size_t m = updateList_.size();
        for (std::size_t i = 0; i < m; ++i) {
            Component* c = updateList_[i];
            // A component first enabled during Update has had no Start yet and is passed over.
            if (c && c->started_) Call(c, "FixedUpdate", [&] { c->FixedUpdate(); });
        }
        --iterating_;
        CompactUpdateList();
        float fdt = Time::fixedDeltaTime_;
        ForEachSystem([fdt](EngineSystem& s) { s.OnFixedStep(fdt); });
        RunRoutines(Phase::Fixed);
        Time::inFixedStep_ = false;
    }
    // At time scale 3, a 1/3 s frame asks for 1 s; 17 steps use 0.34 s and the other 0.66 s is
    // forgotten, so it does not burden the next frame.
    if (steps == maxSteps && fixedAccumulator_ > Time::fixedDeltaTime_) fixedAccumulator_ = 0;  // drop the backlog

    phase_ = Phase::Update;
    ++iterating_;
    n = updateList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updateList_[i];
        if (c && c->started_) Call(c, "LateUpdate", [&] { c->LateUpdate(); });
    }
    --iterating_;
    CompactUpdateList();
    ForEachSystem([](EngineSystem& s) { s.OnLateUpdate(); });

    phase_ = Phase::EndOfFrame;
    RunRoutines(Phase::EndOfFrame);
    // Flushed before the queued actions, so a scene switch starts with these objects already gone.
    FlushDestroys();
    // Actions queued here (scene switches) may queue more; run until quiet.
    for (int round = 0; round < 8 && !endOfFrame_.empty(); ++round) {
        // The queue is emptied before the actions run, so what they add goes to the next round.
        // After 8 rounds the rest waits for the next frame's end, so actions that keep queueing
        // cannot hang this one.
        auto actions = std::move(endOfFrame_);
        endOfFrame_.clear();
        for (auto& a : actions) a();
        FlushDestroys();
    }
    phase_ = Phase::None;
    // Cleared before OnFrameEnd, so a Destroy or AtEndOfFrame made directly by a system there acts
    // at once.
    inFrame_ = false;
    ForEachSystem([](EngineSystem& s) { s.OnFrameEnd(); });
}

void World::AtEndOfFrame(std::function<void()> action) {
    if (inFrame_) endOfFrame_.push_back(std::move(action));
    else action();
}

// ---------------------------------------------------------------------------
// Destruction

void World::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    // Parents are listed before their children; DestroyImmediate walks the list backwards to free
    // children first.
    out.push_back(go);
    for (Transform* t : go->transform_->children()) CollectSubtree(t->gameObject(), out);
}

// With a delay, the request is only noted and made again once game time reaches it. Without one,
// the object goes at once if no frame or component call is running, else at the next
// FlushDestroys.
void World::Destroy(GameObject* go, float delay) {
    if (!go) return;
    if (delay > 0) {
        delayedDestroys_.push_back({Handle<GameObject>(go), {}, Time::time_ + delay});
        return;
    }
    if (go->destroyQueued_) return;
    go->destroyQueued_ = true;
    if (!inFrame_ && callDepth_ == 0) {
        DestroyImmediate(go);
        return;
    }
    pendingObjectDestroys_.emplace_back(go);
}

void World::Destroy(Component* c, float delay) {
    if (!c) return;
    // Code here uses go->transform_ without a null check, so a Transform has to last as long as
    // its object.
    if (dynamic_cast<Transform*>(c)) {
        Log::Error("a Transform cannot be destroyed on its own; destroy its GameObject");
        return;
    }
    if (delay > 0) {
        delayedDestroys_.push_back({{}, Handle<Component>(c), Time::time_ + delay});
        return;
    }
    if (c->destroyQueued_) return;
    c->destroyQueued_ = true;
    if (!inFrame_ && callDepth_ == 0) {
        DestroyImmediate(c);
        return;
    }
    pendingComponentDestroys_.emplace_back(c);
}

void World::RunDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    auto list = std::move(delayedDestroys_);
    delayedDestroys_.clear();
    for (auto& d : list) {
        // The tolerance lets an entry due at exactly this time pass despite rounding. Entries not
        // yet due go back into the emptied list.
        if (Time::time_ + 1e-9 < d.at) {
            delayedDestroys_.push_back(std::move(d));
            continue;
        }
        if (GameObject* go = d.object.get()) Destroy(go);
        if (Component* c = d.component.get()) Destroy(c);
    }
}

void World::FlushDestroys() {
    // Destruction may queue more (OnDestroy destroying others): loop until quiet.
    for (int round = 0; round < 16; ++round) {
        // After 16 rounds the rest waits for the next flush, so destroys that keep causing
        // destroys cannot hang the frame.
        if (pendingObjectDestroys_.empty() && pendingComponentDestroys_.empty()) return;
        auto comps = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (auto& h : comps)
            if (Component* c = h.get()) DestroyImmediate(c);
        auto objs = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        for (auto& h : objs)
            if (GameObject* go = h.get()) DestroyImmediate(go);
    }
}

void World::DestroyImmediate(Component* c) {
    if (!c || c->destroyed_) return;
    if (dynamic_cast<Transform*>(c)) return;
    GameObject* go = c->gameObject_;
    DeactivateComponent(c);
    // Set after OnDisable and before OnDestroy, so an OnDestroy that destroys its own component
    // again returns at the top.
    c->destroyed_ = true;
    StopRoutines(c);
    CancelInvoke(c, "");
    if (c->awoken_) Call(c, "OnDestroy", [&] { c->OnDestroy(); });
    c->OnDetach();
    auto& comps = go->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
    if (it != comps.end()) {
        // Taken out of the list before it is freed, so the destructor does not run inside the
        // erase.
        std::unique_ptr<Component> owned = std::move(*it);
        comps.erase(it);
        owned->alive_.Kill();
    }
}

void World::DestroyImmediate(GameObject* go) {
    if (!go || go->destroyed()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    std::vector<Handle<GameObject>> handles(subtree.begin(), subtree.end());
    // Marks the whole subtree, so a Destroy without delay from the calls below queues nothing more
    // for these objects.
    for (GameObject* o : subtree) o->destroyQueued_ = true;
    // Disable the whole subtree first, then OnDestroy, so no OnDestroy sees a
    // sibling that still updates.
    for (auto& h : handles) {
        GameObject* o = h.get();
        if (!o) continue;
        o->destroyed_ = true;
        for (auto& c : o->components_) {
            DeactivateComponent(c.get());
            StopRoutines(c.get());
            CancelInvoke(c.get(), "");
        }
        o->activeInHierarchy_ = false;
    }
    for (auto& h : handles) {
        GameObject* o = h.get();
        if (!o) continue;
        // Walked by index, since an OnDestroy that attaches a component may move the array.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->awoken_) Call(c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    // Unlinked only after the OnDestroy calls, which can therefore still reach the parent.
    if (Transform* p = go->transform_->parent()) p->RemoveChild(go->transform_);
    go->transform_->parent_ = nullptr;
    // Free leaves first so no child outlives the parent it points to.
    for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
        GameObject* o = it->get();
        if (!o) continue;
        // Also runs for components that had no Awake, as OnAttach did.
        for (auto& c : o->components_) c->OnDetach();
        o->transform_->children_.clear();
        if (Scene* s = o->scene_) {
            std::unique_ptr<GameObject> owned = s->Release(o);
            owned.reset();
        }
    }
}

// ---------------------------------------------------------------------------
// Routines

RoutineId World::StartRoutine(Component* host, Routine routine) {
    // Id 0 reports that nothing was started. A routine that ends before its first wait still gets
    // an id, for which IsRoutineRunning answers false.
    if (!host || !routine.valid()) return 0;
    GameObject* go = host->gameObject();
    // An inactive host is refused because RunRoutines would drop its routine at the next pass
    // anyway.
    if (!go || !go->isLive() || !go->activeInHierarchy() || host->destroyed_) {
        Log::Warningf("routine not started: '{}' is inactive or destroyed", go ? go->name() : "?");
        return 0;
    }
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextRoutineId_++;
    e->host = host;
    e->hostKey = host;
    e->root = routine.Release();
    RoutineEntry* raw = e.get();
    routines_.push_back(std::move(e));
    RoutineId id = raw->id;
    // Runs at once up to its first wait. Entries are owned by pointer and only
    // erased when not running, so `raw` stays valid while the list grows.
    raw->running = true;
    raw->root.resume();
    raw->running = false;
    // stopRequested covers a stop that arrived while the routine was running, for example from its
    // own code.
    if (raw->root.done() || raw->stopRequested) {
        raw->dead = true;
        // root is emptied first, so the entry's destructor does not destroy the frame a second
        // time.
        std::exchange(raw->root, {}).destroy();
    }
    return id;
}

// A stopped routine's frame goes at once, while its host still exists, so the
// routine's locals are never destroyed after the object they point into. A
// running routine is only flagged; it ends when it next suspends.
void World::StopMatching(const std::function<bool(const RoutineEntry&)>& match) {
    std::vector<Routine::Handle> frames;
    for (auto& e : routines_) {
        if (e->dead || !match(*e)) continue;
        if (e->running) {
            e->stopRequested = true;
            continue;
        }
        e->dead = true;
        // Emptying root hands the frame to the local list, so erasing the entry later does not
        // destroy it again.
        if (e->root) frames.push_back(std::exchange(e->root, {}));
    }
    // Outside the walk: a local's destructor may start or stop routines.
    for (Routine::Handle h : frames) h.destroy();
}

// Both id and host must match, so a component cannot stop another's routine by its id.
void World::StopRoutine(Component* host, RoutineId id) {
    StopMatching([&](const RoutineEntry& e) { return e.id == id && e.hostKey == host; });
}

void World::StopRoutines(Component* host) {
    if (routines_.empty()) return;
    StopMatching([&](const RoutineEntry& e) { return e.hostKey == host; });
}

// A requested stop counts at once, even while the routine is still running. An id that is no
// longer listed has ended.
bool World::IsRoutineRunning(RoutineId id) const {
    for (auto& e : routines_)
        if (e->id == id) return !e->dead && !e->stopRequested;
    return false;
}

std::size_t World::routineCount() const {
    return std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->dead; });
}

// Each kind of wait is checked in one phase. frame > setFrame carries it into a later frame, so
// WaitForSeconds(0) still resumes in the next frame at the earliest. The 1e-9 absorbs rounding in
// the summed clocks.
bool World::RoutineReady(const RoutineWait& w, Phase phase) const {
    using K = RoutineWait::Kind;
    const std::int64_t frame = Time::frameCount_;
    switch (w.kind) {
        case K::NextFrame: return phase == Phase::Update && frame > w.setFrame;
        case K::Seconds: return phase == Phase::Update && frame > w.setFrame && Time::time_ + 1e-9 >= w.until;
        case K::RealSeconds:
            return phase == Phase::Update && frame > w.setFrame && Time::realtime_ + 1e-9 >= w.until;
        case K::Until: return phase == Phase::Update && frame > w.setFrame && (!w.predicate || w.predicate());
        // A wait set during Update ends at the close of the same frame; one set in the
        // end-of-frame phase waits for the next frame's.
        case K::EndOfFrame: return phase == Phase::EndOfFrame && !(w.setFrame == frame && w.setAtEndOfFrame);
        // Counts steps, not frames, since one frame may hold several: a wait set in step 5 resumes
        // in step 6.
        case K::FixedUpdate: return phase == Phase::Fixed && fixedStepCount_ > w.setFixedStep;
        case K::Nested: return false;
    }
    return false;
}

// Returns true when the whole routine is over and the caller may destroy its frame, false while it
// still waits. A predicate that throws also ends the routine.
bool World::StepRoutine(RoutineEntry& e, Phase phase) {
    // The innermost nested routine holds the wait.
    auto innermost = [](Routine::Handle h) {
        while (h.promise().child) h = h.promise().child;
        return h;
    };
    Routine::Handle h = innermost(e.root);
    bool ready = false;
    try {
        ready = RoutineReady(h.promise().wait, phase);
    } catch (const std::exception& ex) {
        Log::Errorf("routine wait check failed: {}", ex.what());
        return true;
    }
    if (!ready) return false;
    for (;;) {
        e.running = true;
        h.resume();
        e.running = false;
        // The coroutine is off the call stack again, so the caller can now carry out a stop
        // requested during the resume.
        if (e.stopRequested) return true;
        if (!h.done()) return false;
        if (h == e.root) return true;
        // A nested routine ended: its parent goes on at once.
        Routine::Handle parent = e.root;
        while (parent.promise().child != h) parent = parent.promise().child;
        // Unlinked before it is destroyed, so the parent keeps no handle to a freed frame. The
        // parent then resumes in the same pass: if A waits on B and B on C, the end of C runs B,
        // and if B ends too, A.
        parent.promise().child = {};
        h.destroy();
        h = parent;
    }
}

void World::RunRoutines(Phase phase) {
    // Routines started during this pass fall past n; they have already run up to their first wait.
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->dead) continue;
        Component* host = e->host.get();
        if (!host || host->destroyed_ || !host->gameObject()->activeInHierarchy()) {
            e->dead = true;  // never resume into a gone or inactive host
            continue;
        }
        if (StepRoutine(*e, phase)) {
            e->dead = true;
            if (e->root) std::exchange(e->root, {}).destroy();
        }
    }
    // A dead entry that is still running is kept, because its coroutine is on the call stack.
    std::erase_if(routines_, [](auto& e) { return e->dead && !e->running; });
}

// Stores the wait in the awaiting routine's own promise and stamps it with the current frame,
// fixed step and phase, which RoutineReady compares later.
void RoutineWaitAwaiter::await_suspend(Routine::Handle h) {
    World& w = World::Get();
    h.promise().wait = wait;
    RoutineWait& set = h.promise().wait;
    set.setFrame = Time::frameCount();
    set.setFixedStep = w.fixedStepCount_;
    set.setAtEndOfFrame = w.phase_ == World::Phase::EndOfFrame;
}

// Runs the child at once, up to its first wait. If it is still waiting, the parent's promise takes
// its handle, and Kind::Nested leaves the waiting to the child. A child ended by an exception also
// counts as done, so the parent goes on.
bool Routine::await_suspend(Handle parent) {
    Handle child = Release();
    child.resume();
    if (child.done()) {
        child.destroy();
        return false;  // finished at once: the parent goes on without waiting
    }
    parent.promise().child = child;
    parent.promise().wait = RoutineWait{RoutineWait::Kind::Nested};
    return true;
}

// Rethrows only to learn the exception's type. Nothing leaves this function, so a failed routine
// ends like a finished one and the frame loop goes on.
void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Errorf("routine failed: {}", e.what());
    } catch (...) {
        Log::Error("routine failed with an unknown exception");
    }
}

RoutineWaitAwaiter NextFrame() { return {RoutineWait{RoutineWait::Kind::NextFrame}}; }
// Stores an absolute moment in game time: set in Update at 2.0 with 0.5 s, the routine resumes in
// the first frame at 2.5 or later.
RoutineWaitAwaiter WaitForSeconds(float seconds) {
    RoutineWait w{RoutineWait::Kind::Seconds};
    w.until = Time::time() + seconds;
    return {w};
}
// Measured on the real clock, so it runs on while the time scale is 0.
RoutineWaitAwaiter WaitForSecondsRealtime(float seconds) {
    RoutineWait w{RoutineWait::Kind::RealSeconds};
    w.until = Time::realtimeSinceStartup() + seconds;
    return {w};
}
RoutineWaitAwaiter WaitForEndOfFrame() { return {RoutineWait{RoutineWait::Kind::EndOfFrame}}; }
RoutineWaitAwaiter WaitForFixedUpdate() { return {RoutineWait{RoutineWait::Kind::FixedUpdate}}; }
// The predicate is first asked in a later frame than the one that set the wait. An empty one
// simply waits for that frame.
RoutineWaitAwaiter WaitUntil(std::function<bool()> predicate) {
    RoutineWait w{RoutineWait::Kind::Until};
    w.predicate = std::move(predicate);
    return {w};
}
// The wrapping lambda is not empty even if the predicate is, so a callable one must be given.
RoutineWaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

// ---------------------------------------------------------------------------
// Invokes

void World::Invoke(Component* target, std::string method, float delay, float repeat) {
    if (!target) return;
    // Checked now, so an unregistered name is logged at the request and not when the call falls
    // due.
    if (!target->type() || !target->type()->FindMethod(method)) {
        Log::Errorf("Invoke: {} has no method '{}' registered", target->TypeName(), method);
        return;
    }
    // A negative delay counts as 0, and a repeat of 0 or less makes a single call.
    invokes_.push_back({Handle<Component>(target), target, std::move(method), Time::time_ + std::max(0.0f, delay), repeat, false});
}

// Only marks entries, because RunInvokes may be walking the list by index. An empty method matches
// all of the target's calls.
void World::CancelInvoke(Component* target, std::string_view method) {
    for (auto& e : invokes_)
        if (e.key == target && (method.empty() || e.method == method)) e.cancelled = true;
}

bool World::IsInvoking(const Component* target, std::string_view method) const {
    for (auto& e : invokes_)
        if (e.key == target && !e.cancelled && (method.empty() || e.method == method)) return true;
    return false;
}

void World::RunInvokes() {
    if (invokes_.empty()) return;
    // Invokes added by a called method fall past n and wait for the next frame, even with no
    // delay.
    std::size_t n = invokes_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled) continue;
        Component* c = invokes_[i].target.get();
        if (!c || c->destroyed_) {
            invokes_[i].cancelled = true;
            continue;
        }
        // On an inactive object the call stays due and runs once the object is active again.
        if (Time::time_ + 1e-9 < invokes_[i].next || !c->gameObject()->activeInHierarchy()) continue;
        const ComponentMethod* m = c->type()->FindMethod(invokes_[i].method);
        // Settled before the call, so the method can cancel its own repeat. Adding to next, not to
        // the current time, keeps the rhythm: due at 1.0 with repeat 0.5, a call made at 1.2 sets
        // 1.5. An entry that fell behind catches up one call a frame.
        if (invokes_[i].repeat > 0) invokes_[i].next += invokes_[i].repeat;
        else invokes_[i].cancelled = true;
        std::string name = invokes_[i].method;  // the vector may grow during the call
        Call(c, name.c_str(), [&] { (*m)(*c); });
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

}  // namespace platform
