#pragma once

namespace platform {

class Scene;

/// A facility in one slot of the frame's system list (SystemSlot). Each hook
/// runs on the main thread at its place in the frame; see World::Step.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Start of the frame, after time advanced: input, network pumps.
    virtual void OnFrameBegin() {}
    /// After every component's Update.
    virtual void OnUpdate() {}
    /// One fixed step of `dt` seconds, after FixedUpdate: simulate, then deliver contacts.
    virtual void OnFixedStep(float /*dt*/) {}
    /// After every component's LateUpdate.
    virtual void OnLateUpdate() {}
    /// After end-of-frame destruction and scene switches: drawing.
    virtual void OnFrameEnd() {}
    /// A scene was unloaded (its objects are destroyed already).
    virtual void OnSceneUnloaded(Scene&) {}
    /// The world is being reset (tests) or shut down: drop all state.
    virtual void OnReset() {}
};

}  // namespace platform
