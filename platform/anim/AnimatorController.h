#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Object.h"

namespace platform {

/// An animator's state machine as data, shared by every animator that uses it.
///
///   { "parameters": [ {"name": "Walk", "type": "bool", "default": false},
///                     {"name": "Jump", "type": "trigger"},
///                     {"name": "Speed", "type": "float", "default": 0},
///                     {"name": "Lives", "type": "int", "default": 3} ],
///     "defaultState": "Idle",                      // else the first state
///     "clips": { "Hop": { ...AnimationClip... } },  // clips states name
///     "states": [ { "name": "Idle", "clip": "Hop" or { ...inline clip... }, "speed": 1, "loop": true,
///                   "transitions": [ { "to": "Walk", "conditions": [ {"parameter": "Walk", "mode": "If"} ],
///                                      "hasExitTime": false, "exitTime": 1, "duration": 0.1 } ] } ],
///     "anyState": [ { "to": "Jump", "conditions": [ {"parameter": "Jump", "mode": "If"} ],
///                     "canTransitionToSelf": false } ] }
///
/// Condition modes: If, IfNot (bool, trigger), Greater, Less (int, float),
/// Equals, NotEqual (int), with "threshold". `duration` is the cross-fade in
/// seconds. A state's "loop" overrides its clip's. A transition needs a
/// condition or an exit time. Any-state transitions are tested first.
class AnimatorController : public Object {
public:
    enum class ParameterType { Bool, Int, Float, Trigger };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        float defaultValue = 0;  // bools and triggers: 0 or 1
    };
    struct Condition {
        int parameter = -1;  // index into parameters
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
    };
    struct Transition {
        int to = -1;  // index into states
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;  // normalized
        float duration = 0;  // seconds
        bool canTransitionToSelf = false;  // any-state transitions only
    };
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;  // may be null
        float speed = 1;
        bool loop = false;
        std::vector<Transition> transitions;
    };

    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> anyStateTransitions;
    int defaultState = 0;  // -1 when there are no states

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    /// Reads a controller; on bad data returns null with `error` naming the place.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, std::string* error);
    /// Loader for the asset registry: file bytes (JSON text) -> controller, null on error (logged).
    static std::shared_ptr<AnimatorController> Load(const std::string& bytes, std::string_view name);
};

}  // namespace platform
