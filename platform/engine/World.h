#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace platform {

class GameObject;
class Scene;
class Transform;

/// The engine's object world and frame loop: live scenes, the update list,
/// routines, invokes, deferred destruction, and the systems that plug in.
/// One per process, main thread only. Tests call Reset() between cases.
class World {
public:
    static World& Get();

    /// Destroys every object and scene, forgets pending work, resets the clock
    /// and tells every system to drop its state. Systems stay registered.
    void Reset();
    /// Drops the part of a fixed step carried over from earlier frames, so the
    /// next frame's fixed steps do not depend on how many frames came before
    /// (a replay starting after a download of any length plays the same).
    void ResetFixedStepPhase() { fixedAccumulator_ = 0; }

    /// Runs one frame of `dt` seconds (real seconds `realDt`, default the same):
    /// systems' frame begin, Start and Update, routines and invokes, fixed steps
    /// (FixedUpdate, systems' step, fixed-step routines), LateUpdate, systems'
    /// late update, end-of-frame routines, destruction, scene switches, systems'
    /// frame end.
    void Step(float dt, float realDt = -1);
    bool inFrame() const { return inFrame_; }

    /// Registers a facility; not owned; kept across Reset. Order of registration
    /// is the order of calls.
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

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
    void ForEachSystem(const std::function<void(EngineSystem&)>& f);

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
    std::vector<EngineSystem*> systems_;
    Phase phase_ = Phase::None;
    bool inFrame_ = false;
    double fixedAccumulator_ = 0;
    std::int64_t fixedStepCount_ = 0;
    friend struct RoutineWaitAwaiter;
    friend class Routine;
};

/// Free functions in the engine's usual spelling.
inline void Destroy(GameObject* go, float delay = 0) { World::Get().Destroy(go, delay); }
inline void Destroy(Component* c, float delay = 0) { World::Get().Destroy(c, delay); }
inline void DestroyImmediate(GameObject* go) { World::Get().DestroyImmediate(go); }
inline void DontDestroyOnLoad(GameObject* go) { World::Get().DontDestroyOnLoad(go); }

}  // namespace platform
