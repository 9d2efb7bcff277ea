#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/engine/Component.h"

namespace platform {

/// Plays an AnimatorController on its object: keeps the parameters, runs the
/// states and transitions, and writes the clips' keys to the object and its
/// children. Advances once per frame after every component's Update, by game
/// time times `speed`; a disabled animator (or one on an inactive object) does
/// not advance and keeps its state. Clip events call the registered method of
/// that name on every component of this object that has one.
///
/// The controller comes from `controller` (an asset) or, when that is empty,
/// from `controllerData` (inline JSON); it is read when the animator wakes, or
/// set in code with SetController. Unknown parameter or state names, and
/// parameters of another type, log a warning once and change nothing.
///
/// Play and CrossFade take effect at once (the state info shows the new state);
/// during a cross-fade the current state is the one being left.
class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    std::shared_ptr<AnimatorController> controller;
    nlohmann::json controllerData;
    float speed = 1;
    /// Advances by real (unscaled) time, so it plays while the game is paused.
    bool unscaledTime = false;

    /// Replaces the controller: parameters take their defaults, the default state starts.
    void SetController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* runtimeController() const { return ctrl_.get(); }

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    /// Stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// Switches to `state` at once, no blend, from `normalizedTime`.
    void Play(std::string_view state, float normalizedTime = 0);
    /// Blends from the current state into `state` over `seconds` of animator time
    /// (Play when `seconds` <= 0). A running cross-fade is finished first.
    void CrossFade(std::string_view state, float seconds);

    /// Only layer 0 exists; other layers read as empty.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    /// The state being blended into (empty outside a cross-fade).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    /// Name of the current state ("" when nothing plays).
    std::string currentStateName() const;

    /// Advances by `dt` seconds (before `speed`) and writes the pose; the engine
    /// calls it each frame for enabled animators. Public for tools and tests.
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Cursor {
        int state = -1;
        double time = 0;  // seconds into the state, speed applied
        bool fresh = true;  // no advance yet since it started
    };
    struct Binding;
    struct PendingEvent {
        std::string function;
    };

    void Enter(int state, float normalizedTime);
    bool CheckConditions(const AnimatorController::Transition& t) const;
    bool ExitTimeReached(const AnimatorController::Transition& t, const Cursor& c, double prevTime) const;
    void StartTransition(const AnimatorController::Transition& t);
    void ConsumeTriggers(const AnimatorController::Transition& t);
    void CollectEvents(const Cursor& c, double prevTime, std::vector<PendingEvent>& out) const;
    void ApplyPose();
    Transform* Resolve(Binding& b);
    void CallEvent(const std::string& function);
    float StateLength(int state) const;
    /// What the state under `cursor` shows; empty without a controller or state.
    AnimatorStateInfo InfoOf(const Cursor& cursor) const;
    bool StateLoops(int state) const;
    int Param(std::string_view name, AnimatorController::ParameterType type, const char* what) const;
    void WarnOnce(const std::string& message) const;

    std::shared_ptr<const AnimatorController> ctrl_;
    std::vector<double> values_;
    Cursor current_;
    Cursor next_;  // state -1 outside a cross-fade
    double fadeTime_ = 0, fadeDuration_ = 0;
    std::vector<std::unique_ptr<Binding>> bindings_;
    mutable std::vector<std::string> warned_;
    bool loaded_ = false;
};

/// Registers Animator with the component registry (fields controller,
/// controllerData, speed) and the ".controller" asset kind
/// ("Hero.controller.json"). Call once at start-up.
void RegisterAnimComponents();

class EngineSystem;
/// The system of the Animation slot: advances every enabled animator once per
/// frame, after every component's Update and before the tweens.
std::unique_ptr<EngineSystem> MakeAnimatorSystem();

}  // namespace platform
