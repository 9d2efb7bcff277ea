#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SystemList.h"

namespace platform {

class GameObject;
class Scene;
class Transform;

/// The engine's object world and frame loop: live scenes, the update list,
/// routines, invokes, deferred destruction, and the systems that plug in.
/// One per process, main thread only. Tests call Reset() between cases and
/// install a fresh system list.
class World {
public:
    static World& Get();

    /// Destroys every object and scene, forgets pending work, resets the clock
    /// and tells every system to drop its state. Systems stay installed.
    void Reset();
    /// Drops the part of a fixed step carried over from earlier frames, so the
    /// next frame's fixed steps do not depend on how many frames came before
    /// (a replay starting after a download of any length plays the same).
    void ResetFixedStepPhase() { fixedAccumulator_ = 0; }

    /// Runs one frame of `dt` seconds (real seconds `realDt`, default the same).
    /// The frame, written once; [slot] is the system in that slot (SystemSlot),
    /// each phase calls its slots in slot order and skips empty ones:
    ///
    ///   phase        | what runs, in order
    ///   -------------|---------------------------------------------------------
    ///   frame begin  | time advances; Input.BeginFrame; [pointer]; [assets];
    ///                | [services]; [main-thread dispatch]
    ///   update       | Start of components not yet started; Update; [animation];
    ///                | [tweens]; routines (frame and time waits); invokes;
    ///                | delayed destroys that came due
    ///   fixed step   | per 0.02 s of game time due: FixedUpdate; [physics]
    ///                | (simulate, then contact calls); fixed-step routines
    ///   late update  | LateUpdate; [scenes] (asynchronous loads advance)
    ///   frame end    | end-of-frame routines; destruction; end-of-frame actions
    ///                | (scene switches) and the destruction they cause;
    ///                | [save]; [draw]
    ///
    /// The main-thread dispatch slot is where work handed back from other
    /// threads runs: once per frame, after the packages and the services'
    /// stand-ins delivered and before any component's Update, so an answer that
    /// arrived is seen by this frame's Update. Above the platform it is filled
    /// with a FrameCallback (the kit's dispatcher drains its queue there).
    void Step(float dt, float realDt = -1);
    bool inFrame() const { return inFrame_; }

    /// Takes the frame's systems (built by app/ at start-up, or by a test),
    /// replacing and destroying the ones before. Not during a frame.
    void Install(SystemList systems);
    /// The system in `slot` (null when empty); owned by the world.
    EngineSystem* system(SystemSlot slot) const { return systems_.Get(slot); }
    /// The system in `slot` as a `T`; a broken invariant (logged, then abort)
    /// when the slot is empty or holds another kind: the facility was used in a
    /// run whose system list lacks it.
    template <typename T> T& Require(SystemSlot slot) const;
    /// As Require, but null when the slot is empty (for leaving: a component
    /// going away need not find its system).
    template <typename T> T* Find(SystemSlot slot) const { return dynamic_cast<T*>(systems_.Get(slot)); }

    /// Work queued for the end of this frame (after destruction, before scene
    /// switches); runs at once when no frame is running.
    void AtEndOfFrame(std::function<void()> action);

    // Object lifetime.
    /// At the end of the frame; outside a frame at once, unless asked from inside
    /// a component's call (Awake of a scene being loaded, say): then at the next frame's end.
    void Destroy(GameObject* go, float delay = 0);
    void Destroy(Component* c, float delay = 0);
    void DestroyImmediate(GameObject* go);
    void DestroyImmediate(Component* c);
    void DontDestroyOnLoad(GameObject* go);

    // Scenes.
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene* s);
    Scene* dontDestroyScene() { return keep_.get(); }
    const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return scenes_; }
    /// Makes a new empty live scene, unloading the others unless `additive`.
    Scene* CreateScene(const std::string& name, const std::string& path, int buildIndex, bool additive);
    void UnloadScene(Scene* s);
    /// Applies activation to a freshly built subtree of a live scene: Awake and
    /// OnEnable, depth first, for every component (the batch exists already).
    void Place(GameObject* root);

    // Routines and invokes (see Component).
    RoutineId StartRoutine(Component* host, Routine routine);
    void StopRoutine(Component* host, RoutineId id);
    void StopRoutines(Component* host);
    bool IsRoutineRunning(RoutineId id) const;
    void Invoke(Component* target, std::string method, float delay, float repeat);
    void CancelInvoke(Component* target, std::string_view method);  // empty: all
    bool IsInvoking(const Component* target, std::string_view method) const;

    /// Counts for tests and benchmarks.
    std::size_t updateListSize() const;
    std::size_t routineCount() const;

    // Called by GameObject/Component/Transform.
    void Attach(GameObject* go, std::unique_ptr<Component> c);
    void OnHierarchyActiveChanged(GameObject* root);
    void OnComponentEnabledChanged(Component* c);

private:
    World();
    struct RoutineEntry;
    struct InvokeEntry;
    struct DelayedDestroy;
    enum class Phase { None, Update, Fixed, EndOfFrame };

    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void RefreshActive(GameObject* go, bool parentActive);
    void AddToUpdateList(Component* c);
    void RemoveFromUpdateList(Component* c);
    void CompactUpdateList();
    void RunRoutines(Phase phase);
    bool RoutineReady(const RoutineWait& w, Phase phase) const;
    bool StepRoutine(RoutineEntry& e, Phase phase);
    void StopMatching(const std::function<bool(const RoutineEntry&)>& match);
    void RunInvokes();
    void RunDelayedDestroys();
    void FlushDestroys();
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
    template <typename F> void Call(Component* c, const char* what, F&& f);
    template <typename F> void ForEachSystem(F&& f);
    [[noreturn]] static void MissingSystem(SystemSlot slot);

    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> keep_;
    Scene* activeScene_ = nullptr;
    std::vector<Component*> updateList_;
    int iterating_ = 0;
    int callDepth_ = 0;  // components' calls running now (Destroy waits for the frame end)
    bool updateListDirty_ = false;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    RoutineId nextRoutineId_ = 1;
    std::vector<InvokeEntry> invokes_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Handle<GameObject>> pendingObjectDestroys_;
    std::vector<Handle<Component>> pendingComponentDestroys_;
    std::vector<std::function<void()>> endOfFrame_;
    SystemList systems_;
    Phase phase_ = Phase::None;
    bool inFrame_ = false;
    double fixedAccumulator_ = 0;
    std::int64_t fixedStepCount_ = 0;
    friend struct RoutineWaitAwaiter;
    friend class Routine;
};

template <typename T> T& World::Require(SystemSlot slot) const {
    auto* s = dynamic_cast<T*>(systems_.Get(slot));
    if (!s) MissingSystem(slot);
    return *s;
}

/// Free functions in the engine's usual spelling.
inline void Destroy(GameObject* go, float delay = 0) { World::Get().Destroy(go, delay); }
inline void Destroy(Component* c, float delay = 0) { World::Get().Destroy(c, delay); }
inline void DestroyImmediate(GameObject* go) { World::Get().DestroyImmediate(go); }
inline void DontDestroyOnLoad(GameObject* go) { World::Get().DontDestroyOnLoad(go); }

}  // namespace platform
