/*
 * Plays an animator controller's states on the objects below an animator. Once per frame the
 * system calls Advance, which moves the clip times, gathers the events passed, may start a
 * transition, writes the pose and calls the events last. A current and a next cursor hold the
 * playing state and the one being faded in; a next state of 0 or more means a fade is running.
 * SetController must come first, as it builds the parameter values and bindings the other methods
 * index.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/Quaternion.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/assets/AssetTypes.h"

namespace platform {

namespace {

using Ctrl = AnimatorController;
using Prop = AnimationClip::Property;

/// Advances every enabled animator once per frame, after every component's Update.
class AnimatorSystem : public EngineSystem {
public:
    static AnimatorSystem& Get() { return World::Get().Require<AnimatorSystem>(SystemSlot::Animation); }
    // Can give null, which OnDisable and OnDestroy allow for.
    static AnimatorSystem* Find() { return World::Get().Find<AnimatorSystem>(SystemSlot::Animation); }
    // Adding an animator that is already listed does nothing, so it advances once per frame
    // however often it is added.
    void Add(Animator* a) {
        for (auto& h : list_)
            if (h.get() == a) return;
        list_.emplace_back(a);
    }
    void Remove(Animator* a) {
        // The slot is emptied, not erased, so the list keeps its shape until OnUpdate sweeps it
        // before its next walk.
        for (auto& h : list_)
            if (h.get() == a) h = nullptr;
    }
    void OnUpdate() override {
        // Animation events may enable, disable or destroy animators: walk a copy.
        list_.erase(std::remove_if(list_.begin(), list_.end(), [](auto& h) { return !h; }), list_.end());
        // An animator added during the walk is not in the copy and advances for the first time on
        // the next frame. One disabled during the walk is still in it, hence the check before each
        // Advance.
        auto snapshot = list_;
        for (auto& h : snapshot)
            if (Animator* a = h.get(); a && a->isActiveAndEnabled()) a->Advance(a->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    void OnReset() override { list_.clear(); }

private:
    std::vector<Handle<Animator>> list_;
};

}  // namespace

/// One animated value: a property of the object at a path under the animator.
struct Animator::Binding {
    // Path and property together identify a binding. Curves for single axes of the same property
    // share one.
    std::string path;
    Prop property = Prop::LocalPosition;
    Handle<Transform> target;
    bool missingWarned = false;
    // The object's own value when a fade started. It stands in for whichever side of the fade does
    // not key a component.
    float fadeFrom[3] = {0, 0, 0};
    // Euler angles read back from a quaternion may change form; keep the ones we wrote.
    bool haveLast = false;
    // The rotation as the transform returned it after our last write, paired with the angles that
    // were written.
    Quaternion lastRotation;
    Vector3 lastEuler;
};

namespace {

// While the rotation is still the one the animator wrote, the written angles are returned; once
// something else has turned the object, they are read afresh. 270 and -90 degrees about one axis
// are the same rotation, so angles read back could differ from those keyed and spoil a blend or
// the axes a clip does not key.
Vector3 ReadEuler(const Transform& t, bool haveLast, const Quaternion& lastQ, const Vector3& lastEuler) {
    return haveLast && t.localRotation() == lastQ ? lastEuler : t.localEulerAngles();
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    ctrl_ = std::move(c);
    // Set for a null controller too, so a call made before Awake is not overridden by the
    // controller fields.
    loaded_ = true;
    values_.clear();
    bindings_.clear();
    current_ = {};
    next_ = {};
    fadeTime_ = fadeDuration_ = 0;
    if (!ctrl_) return;
    // values_ runs parallel to the controller's parameters, so an index from FindParameter fits
    // both. Triggers start lowered whatever default the data gives.
    for (auto& p : ctrl_->parameters) values_.push_back(p.type == Ctrl::ParameterType::Trigger ? 0 : p.defaultValue);
    // Curves of all states are merged into one binding per path and property. If one state keys
    // localScale.x of "Body" and another localScale.y, both use the same binding.
    std::map<std::pair<std::string, int>, bool> seen;
    for (auto& s : ctrl_->states) {
        if (!s.clip) continue;
        for (auto& curve : s.clip->curves) {
            auto key = std::make_pair(curve.path, static_cast<int>(curve.property));
            if (seen[key]) continue;
            seen[key] = true;
            auto b = std::make_unique<Binding>();
            b->path = curve.path;
            b->property = curve.property;
            bindings_.push_back(std::move(b));
        }
    }
    if (ctrl_->defaultState >= 0) Enter(ctrl_->defaultState, 0);
}

// A ready controller wins over inline data. Bad inline data is logged and leaves the animator
// without a controller.
void Animator::Awake() {
    if (loaded_) return;
    if (controller) {
        SetController(controller);
    } else if (!controllerData.is_null()) {
        std::string error;
        auto c = AnimatorController::FromJson(controllerData, &error);
        if (!c) Log::Errorf("Animator on '{}': bad controller data: {}", gameObject()->name(), error);
        SetController(c);
    }
    loaded_ = true;
}

void Animator::OnEnable() { AnimatorSystem::Get().Add(this); }
void Animator::OnDisable() {
    if (auto* s = AnimatorSystem::Find()) s->Remove(this);
}
void Animator::OnDestroy() {
    if (auto* s = AnimatorSystem::Find()) s->Remove(this);
}

std::unique_ptr<EngineSystem> MakeAnimatorSystem() { return std::make_unique<AnimatorSystem>(); }

// The whole text is the key, so the same trouble with another name is logged once more. The list
// survives a change of controller.
void Animator::WarnOnce(const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), message) != warned_.end()) return;
    warned_.push_back(message);
    Log::Warning(message);
}

// Returns an index into values_, or -1 after a warning. On -1 the setters change nothing and the
// getters answer false or 0.
int Animator::Param(std::string_view name, Ctrl::ParameterType type, const char* what) const {
    std::string objName = gameObject() ? gameObject()->name() : std::string();
    if (!ctrl_) {
        WarnOnce("Animator on '" + objName + "' has no controller; " + what + " ignored");
        return -1;
    }
    int i = ctrl_->FindParameter(name);
    if (i < 0) {
        WarnOnce("Animator on '" + objName + "': no parameter '" + std::string(name) + "'");
        return -1;
    }
    auto actual = ctrl_->parameters[i].type;
    // A trigger may be read with GetBool but not written with SetBool. The two are told apart by
    // the text in `what`, so GetBool must pass exactly that name.
    bool fits = actual == type || (type == Ctrl::ParameterType::Bool && actual == Ctrl::ParameterType::Trigger &&
                                   std::string_view(what) == "GetBool");
    if (!fits) {
        WarnOnce("Animator on '" + objName + "': parameter '" + std::string(name) + "' is not the type " + what +
                 " needs");
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, Ctrl::ParameterType::Bool, "SetBool"); i >= 0) values_[i] = value ? 1 : 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Param(name, Ctrl::ParameterType::Int, "SetInteger"); i >= 0) values_[i] = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(name, Ctrl::ParameterType::Float, "SetFloat"); i >= 0) values_[i] = value;
}
// The trigger stays raised over frames until a transition with it among its conditions starts,
// ResetTrigger is called or a controller is set.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Param(name, Ctrl::ParameterType::Trigger, "SetTrigger"); i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, Ctrl::ParameterType::Trigger, "ResetTrigger"); i >= 0) values_[i] = 0;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, Ctrl::ParameterType::Bool, "GetBool");
    return i >= 0 && values_[i] != 0;
}
int Animator::GetInteger(std::string_view name) const {
    int i = Param(name, Ctrl::ParameterType::Int, "GetInteger");
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, Ctrl::ParameterType::Float, "GetFloat");
    return i >= 0 ? static_cast<float>(values_[i]) : 0.0f;
}
bool Animator::HasParameter(std::string_view name) const { return ctrl_ && ctrl_->FindParameter(name) >= 0; }

// A state without a clip, or with one of length 0, counts as 1 second long, so callers can divide
// by the result.
float Animator::StateLength(int state) const {
    if (!ctrl_ || state < 0) return 1;
    const auto& clip = ctrl_->states[state].clip;
    return clip && clip->length > 0 ? clip->length : 1.0f;
}

// Reads the state's flag, not the clip's own.
bool Animator::StateLoops(int state) const { return ctrl_ && state >= 0 && ctrl_->states[state].loop; }

// Converts the start from a share of the state's length to seconds: 0.5 in a 2 second clip starts
// at 1 second. The last value marks the cursor as fresh, so an event exactly at the start time
// still fires. A running fade is dropped, and no pose is written here.
void Animator::Enter(int state, float normalizedTime) {
    current_ = {state, static_cast<double>(normalizedTime) * StateLength(state), true};
    next_ = {};
    fadeTime_ = fadeDuration_ = 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    int s = ctrl_ ? ctrl_->FindState(state) : -1;
    if (s < 0) {
        WarnOnce("Animator on '" + gameObject()->name() + "': no state '" + std::string(state) + "' to play");
        return;
    }
    // Negative starts become 0. Playing the state that is already current starts it over.
    Enter(s, std::max(0.0f, normalizedTime));
}

void Animator::CrossFade(std::string_view state, float seconds) {
    int s = ctrl_ ? ctrl_->FindState(state) : -1;
    if (s < 0) {
        WarnOnce("Animator on '" + gameObject()->name() + "': no state '" + std::string(state) + "' to cross-fade to");
        return;
    }
    if (seconds <= 0) {
        Enter(s, 0);
        return;
    }
    // A fade already running is cut short: the state being faded in becomes the one to fade out.
    if (next_.state >= 0) current_ = next_;
    AnimatorController::Transition t;
    t.to = s;
    t.duration = seconds;
    StartTransition(t);
}

// Triggers are lowered before the duration is looked at, so an instant change uses them up just as
// a fade does.
void Animator::StartTransition(const AnimatorController::Transition& t) {
    ConsumeTriggers(t);
    if (t.duration <= 0) {
        Enter(t.to, 0);
        return;
    }
    next_ = {t.to, 0, true};
    fadeTime_ = 0;
    fadeDuration_ = t.duration;
    // Values that only one side keys blend from where they are now.
    for (auto& b : bindings_) {
        Transform* tr = Resolve(*b);
        // A binding whose object is not found keeps its old start value; ApplyPose skips it as
        // well for as long as it is not found.
        if (!tr) continue;
        Vector3 v;
        switch (b->property) {
            case Prop::LocalPosition: v = tr->localPosition(); break;
            case Prop::LocalScale: v = tr->localScale(); break;
            case Prop::LocalEulerAngles: v = ReadEuler(*tr, b->haveLast, b->lastRotation, b->lastEuler); break;
            case Prop::Active: v.x = tr->gameObject()->activeSelf() ? 1.0f : 0.0f; break;
        }
        b->fadeFrom[0] = v.x;
        b->fadeFrom[1] = v.y;
        b->fadeFrom[2] = v.z;
    }
}

// Lowers the triggers of the transition that starts, whatever mode tests them. Other transitions
// waiting for the same trigger lose it too.
void Animator::ConsumeTriggers(const AnimatorController::Transition& t) {
    for (auto& c : t.conditions)
        if (ctrl_->parameters[c.parameter].type == Ctrl::ParameterType::Trigger) values_[c.parameter] = 0;
}

// All conditions must hold. An empty list passes, which leaves the decision to the exit time
// alone.
bool Animator::CheckConditions(const AnimatorController::Transition& t) const {
    for (auto& c : t.conditions) {
        double v = values_[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case Ctrl::ConditionMode::If: ok = v != 0; break;
            case Ctrl::ConditionMode::IfNot: ok = v == 0; break;
            case Ctrl::ConditionMode::Greater: ok = v > c.threshold; break;
            case Ctrl::ConditionMode::Less: ok = v < c.threshold; break;
            // The threshold is rounded but the value is cut off: a threshold of 2.6 equals the
            // value 3, while a value of 2.9 counts as 2.
            case Ctrl::ConditionMode::Equals: ok = static_cast<int>(v) == static_cast<int>(std::lround(c.threshold)); break;
            case Ctrl::ConditionMode::NotEqual: ok = static_cast<int>(v) != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorController::Transition& t, const Cursor& c, double prevTime) const {
    if (!t.hasExitTime) return true;
    double len = StateLength(c.state);
    double now = c.time / len;
    double e = t.exitTime;
    // Here the test stays true once the time is passed, so a condition that becomes true later can
    // still let the transition go.
    if (e >= 1 || !StateLoops(c.state)) return now >= e;
    // A looping state offers an exit time below 1 once per loop, when its time passes it.
    double prev = c.fresh ? prevTime / len - 1e-9 : prevTime / len;
    // The floor rises by one when the exit time is crossed. For 0.75, going from 0.7 to 0.8
    // compares 0 with -1 and passes; going on to 0.9 compares 0 with 0 and does not.
    return std::floor(now - e) > std::floor(prev - e);
}

void Animator::CollectEvents(const Cursor& c, double prevTime, std::vector<PendingEvent>& out) const {
    const auto& clip = ctrl_->states[c.state].clip;
    // Time running backwards, as with a negative speed, fires no events.
    if (!clip || clip->events.empty() || c.time < prevTime) return;
    double len = clip->length;
    bool loops = StateLoops(c.state) && len > 0;
    // The start of the interval is left out unless the cursor is fresh. An event exactly on a
    // frame boundary thus fires in the frame that reaches it and not again in the next.
    auto inside = [&](double t) { return (c.fresh ? t >= prevTime : t > prevTime) && t <= c.time; };
    for (auto& e : clip->events) {
        if (!loops) {
            if (inside(e.time)) out.push_back({e.function});
            continue;
        }
        // Every loop that passes the event's time fires it; a long frame is capped.
        double k0 = std::max(0.0, std::floor((prevTime - e.time) / len));
        for (int n = 0; n < 64; ++n) {
            double t = e.time + (k0 + n) * len;
            if (t > c.time) break;
            if (inside(t)) out.push_back({e.function});
        }
    }
}

void Animator::Advance(float dt) {
    if (!ctrl_ || current_.state < 0) return;
    double step = static_cast<double>(dt) * speed;
    // Events are gathered now but called after the pose is written, so their methods see this
    // frame's pose and cannot disturb the cursors halfway through.
    std::vector<PendingEvent> events;

    double prevCur = current_.time;
    // Kept because the fresh mark is cleared below, while the exit-time test still needs to know
    // whether this was the state's first step.
    Cursor before = current_;
    current_.time += step * ctrl_->states[current_.state].speed;
    CollectEvents(current_, prevCur, events);
    current_.fresh = false;
    bool justArrived = false;
    if (next_.state >= 0) {
        double prevNext = next_.time;
        next_.time += step * ctrl_->states[next_.state].speed;
        CollectEvents(next_, prevNext, events);
        next_.fresh = false;
        // The fade clock follows the animator's speed but not the speed of either state.
        fadeTime_ += step;
        if (fadeTime_ >= fadeDuration_) {
            // The new state keeps the time it gained during the fade, so its clip runs on without
            // a jump.
            current_ = next_;
            next_ = {};
            fadeTime_ = fadeDuration_ = 0;
            justArrived = true;  // the new state gets its first chance to leave next frame
        }
    }

    // Transitions of the controller are not looked at during a fade, so they cannot interrupt one;
    // Play and CrossFade can.
    if (next_.state < 0 && !justArrived) {
        Cursor probe = current_;
        probe.fresh = before.fresh;
        const AnimatorController::Transition* fire = nullptr;
        // Any-state transitions come before the state's own, and within each list the first match
        // wins, so the order in the controller is a priority.
        for (auto& t : ctrl_->anyStateTransitions) {
            if (t.to == current_.state && !t.canTransitionToSelf) continue;
            if (CheckConditions(t) && ExitTimeReached(t, probe, prevCur)) {
                fire = &t;
                break;
            }
        }
        if (!fire) {
            for (auto& t : ctrl_->states[current_.state].transitions) {
                if (CheckConditions(t) && ExitTimeReached(t, probe, prevCur)) {
                    fire = &t;
                    break;
                }
            }
        }
        if (fire) StartTransition(*fire);
    }

    // Runs after a transition may have started. A new fade then shows weight 0 this frame, while
    // an instant change already shows the new state's pose.
    ApplyPose();

    // An event's method may destroy or disable this animator, so the handle is checked before each
    // call and the remaining events are dropped.
    Handle<Animator> self(this);
    for (auto& e : events) {
        if (!self || !isActiveAndEnabled()) break;
        CallEvent(e.function);
    }
}

// The found object is cached. While it is missing the search is repeated on each call, so a child
// added later is picked up, though the warning comes once.
Transform* Animator::Resolve(Binding& b) {
    if (Transform* tr = b.target.get()) return tr;
    Transform* tr = b.path.empty() ? transform() : transform()->Find(b.path);
    b.target = tr;
    // The remembered angles belonged to the former object and must not be used for the new one.
    b.haveLast = false;
    if (!tr && !b.missingWarned) {
        Log::Warningf("Animator on '{}': no child at '{}'; its keys are skipped", gameObject()->name(), b.path);
        b.missingWarned = true;
    }
    return tr;
}

// Samples the current state, and the next one during a fade, then mixes them per component.
// Components keyed by neither side keep the value the object has.
void Animator::ApplyPose() {
    if (!ctrl_ || current_.state < 0 || bindings_.empty()) return;
    struct Sampled {
        float value[3] = {0, 0, 0};
        // Tells a keyed 0 from a component without a key.
        bool keyed[3] = {false, false, false};
    };
    std::vector<Sampled> cur(bindings_.size()), nxt(bindings_.size());
    auto sample = [&](const Cursor& c, std::vector<Sampled>& out) {
        const auto& clip = ctrl_->states[c.state].clip;
        if (!clip) return;
        double len = clip->length;
        double t = c.time;
        // For a clip of 2 seconds, time 5 samples at 1 when the state loops and at 2 when it does
        // not.
        if (len <= 0) t = 0;
        else if (StateLoops(c.state)) t = std::fmod(t, len);
        else t = std::min(t, len);
        for (auto& curve : clip->curves) {
            for (std::size_t i = 0; i < bindings_.size(); ++i) {
                if (bindings_[i]->property != curve.property || bindings_[i]->path != curve.path) continue;
                curve.Sample(static_cast<float>(t), out[i].value);
                for (int a = 0; a < 3; ++a)
                    if (curve.axis < 0 || curve.axis == a) out[i].keyed[a] = true;
                // SetController made one binding per path and property, so the search can stop at
                // the first match.
                break;
            }
        }
    };
    sample(current_, cur);
    bool fading = next_.state >= 0;
    float w = 0;
    if (fading) {
        sample(next_, nxt);
        w = fadeDuration_ > 0 ? static_cast<float>(std::clamp(fadeTime_ / fadeDuration_, 0.0, 1.0)) : 1.0f;
    }

    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = *bindings_[i];
        const Sampled& a = cur[i];
        const Sampled& n = nxt[i];
        bool any = false;
        for (int k = 0; k < 3; ++k) any = any || a.keyed[k] || (fading && n.keyed[k]);
        // An object that neither state keys is left alone, so other code can move it meanwhile.
        if (!any) continue;
        Transform* tr = Resolve(b);
        if (!tr) continue;
        // A side without a key uses the value from the start of the fade. With 2 on the old side,
        // no key on the new, a start value of 4 and w = 0.25, the result is 2.5.
        auto mix = [&](int k) {
            if (!fading) return a.value[k];
            float from = a.keyed[k] ? a.value[k] : b.fadeFrom[k];
            float to = n.keyed[k] ? n.value[k] : b.fadeFrom[k];
            return from + (to - from) * w;
        };
        if (b.property == Prop::Active) {
            bool on;
            if (!fading) on = a.value[0] != 0;
            else {
                float from = a.keyed[0] ? a.value[0] : b.fadeFrom[0];
                float to = n.keyed[0] ? n.value[0] : b.fadeFrom[0];
                // On and off cannot be blended, so the object switches halfway through the fade.
                on = (w >= 0.5f ? to : from) != 0;
            }
            if (tr->gameObject()->activeSelf() != on) tr->gameObject()->SetActive(on);
            continue;
        }
        // The present value is read first because setting writes all three axes, and those without
        // a key must go back unchanged.
        Vector3 v;
        switch (b.property) {
            case Prop::LocalPosition: v = tr->localPosition(); break;
            case Prop::LocalScale: v = tr->localScale(); break;
            default: v = ReadEuler(*tr, b.haveLast, b.lastRotation, b.lastEuler); break;
        }
        // Indexing from x needs y and z to follow it directly in Vector3.
        float* out = &v.x;
        for (int k = 0; k < 3; ++k)
            if (a.keyed[k] || (fading && n.keyed[k])) out[k] = mix(k);
        switch (b.property) {
            case Prop::LocalPosition: tr->set_localPosition(v); break;
            case Prop::LocalScale: tr->set_localScale(v); break;
            default:
                tr->set_localEulerAngles(v);
                b.haveLast = true;
                // Read back instead of computed, so that the equality test in ReadEuler compares
                // the form the transform stores.
                b.lastRotation = tr->localRotation();
                b.lastEuler = v;
                break;
        }
    }
}

void Animator::CallEvent(const std::string& function) {
    // Handles are collected before any call because a called method may add or remove components
    // of this object.
    std::vector<Handle<Component>> targets;
    for (auto& c : gameObject()->components())
        if (c->type() && c->type()->FindMethod(function)) targets.emplace_back(c.get());
    if (targets.empty()) {
        WarnOnce("Animator on '" + gameObject()->name() + "': no component has a method '" + function +
                 "' for a clip event");
        return;
    }
    for (auto& h : targets) {
        Component* c = h.get();
        // Skips a component that an earlier call in this loop destroyed or queued for destruction.
        if (!c || c->destroyQueued()) continue;
        if (const ComponentMethod* m = c->type()->FindMethod(function)) (*m)(*c);
    }
}

AnimatorStateInfo Animator::InfoOf(const Cursor& cursor) const {
    AnimatorStateInfo info;
    if (!ctrl_ || cursor.state < 0) return info;
    const auto& s = ctrl_->states[cursor.state];
    info.name = s.name;
    info.length = StateLength(cursor.state);
    // Not wrapped for loops: 2.5 means halfway through the third pass.
    info.normalizedTime = static_cast<float>(cursor.time / info.length);
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

// There is one layer, 0; other numbers give an empty record.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    return layer == 0 ? InfoOf(current_) : AnimatorStateInfo{};
}

// Outside a fade there is no next state, and the record is the default one.
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    return layer == 0 ? InfoOf(next_) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const { return layer == 0 && next_.state >= 0; }

std::string Animator::currentStateName() const {
    return ctrl_ && current_.state >= 0 ? ctrl_->states[current_.state].name : std::string();
}

void RegisterAnimComponents() {
    ComponentRegistry::Get()
        .Register<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("controllerData", &Animator::controllerData)
        .Field("speed", &Animator::speed)
        .Field("unscaledTime", &Animator::unscaledTime);
    // Files ending in .controller load as AnimatorController assets, with the loader given the
    // file's whole content and its address.
    AssetTypes::Register<AnimatorController>(
        ".controller", [](std::string_view bytes, const std::string& path) {
            return AnimatorController::Load(std::string(bytes), AssetTypes::AddressOf(path));
        });
}

}  // namespace platform
