/*
 * Turns the JSON description of an animator controller into a checked AnimatorController. Load
 * parses text and logs what goes wrong, while FromJson does the building and reports failure
 * through a null result and an error string. The build order matters: parameters and clips come
 * first, then the states, then the transitions, because conditions, clip references and transition
 * targets are resolved by name against what has already been read. Parameter and state names
 * become indices into the controller's vectors. The first problem ends the whole load, so a caller
 * gets either a complete controller or null.
 */
#include "platform/anim/AnimatorController.h"

#include <set>

#include "platform/core/Log.h"

namespace platform {

using nlohmann::json;

namespace {

using Ctrl = AnimatorController;

// Returns false in every case so that a bool reader can fail in one statement; functions returning
// a pointer write `Fail(...), nullptr`, where the comma operator drops the bool. `error` may be
// null when the caller does not want the text. An empty `where` leaves out the prefix, otherwise
// the result reads like "states[1].transitions[0]: expected an object".
bool Fail(std::string* error, const std::string& where, const std::string& what) {
    if (error) *error = where.empty() ? what : where + ": " + what;
    return false;
}

// Matching is exact and case-sensitive, so "Bool" is refused. `t` is left untouched when the word
// is unknown.
bool ReadType(const std::string& s, Ctrl::ParameterType& t) {
    if (s == "bool") t = Ctrl::ParameterType::Bool;
    else if (s == "int") t = Ctrl::ParameterType::Int;
    else if (s == "float") t = Ctrl::ParameterType::Float;
    else if (s == "trigger") t = Ctrl::ParameterType::Trigger;
    else return false;
    return true;
}

// Unlike the parameter types, the mode words start with a capital. An empty string matches
// nothing, and ReadTransition relies on that to reject a missing mode.
bool ReadMode(const std::string& s, Ctrl::ConditionMode& m) {
    if (s == "If") m = Ctrl::ConditionMode::If;
    else if (s == "IfNot") m = Ctrl::ConditionMode::IfNot;
    else if (s == "Greater") m = Ctrl::ConditionMode::Greater;
    else if (s == "Less") m = Ctrl::ConditionMode::Less;
    else if (s == "Equals") m = Ctrl::ConditionMode::Equals;
    else if (s == "NotEqual") m = Ctrl::ConditionMode::NotEqual;
    else return false;
    return true;
}

// Says which comparisons make sense for a parameter type. Equality is limited to ints, so a float
// condition has to use Greater or Less, and bools and triggers are tested only with If and IfNot.
bool ModeFits(Ctrl::ConditionMode m, Ctrl::ParameterType t) {
    using M = Ctrl::ConditionMode;
    using T = Ctrl::ParameterType;
    switch (m) {
        case M::If:
        case M::IfNot: return t == T::Bool || t == T::Trigger;
        case M::Greater:
        case M::Less: return t == T::Int || t == T::Float;
        case M::Equals:
        case M::NotEqual: return t == T::Int;
    }
    // Reached only if `m` holds a value outside the enumerators handled above.
    return false;
}

// Fills `t` from one transition entry. Every state and parameter must already be in `c`, since
// names are looked up here and only their indices are kept. On failure `t` may be half filled, so
// callers must drop it, as FromJson does by returning null.
bool ReadTransition(const json& j, const Ctrl& c, bool anyState, Ctrl::Transition& t, std::string* error,
                    const std::string& where) {
    if (!j.is_object()) return Fail(error, where, "expected an object");
    if (!j.contains("to") || !j["to"].is_string()) return Fail(error, where, "expected the target state in \"to\"");
    t.to = c.FindState(j["to"].get<std::string>());
    if (t.to < 0) return Fail(error, where, "no state named '" + j["to"].get<std::string>() + "'");
    if (j.contains("conditions")) {
        const json& cs = j["conditions"];
        if (!cs.is_array()) return Fail(error, where + ".conditions", "expected a list");
        for (std::size_t i = 0; i < cs.size(); ++i) {
            std::string w = where + ".conditions[" + std::to_string(i) + "]";
            const json& cj = cs[i];
            if (!cj.is_object() || !cj.contains("parameter") || !cj["parameter"].is_string())
                return Fail(error, w, "expected {\"parameter\": name, \"mode\": ...}");
            Ctrl::Condition cond;
            std::string pname = cj["parameter"].get<std::string>();
            // The condition keeps an index and not the name, so reordering or removing entries of
            // `parameters` after loading would make conditions test the wrong parameter.
            cond.parameter = c.FindParameter(pname);
            if (cond.parameter < 0) return Fail(error, w, "no parameter named '" + pname + "'");
            const auto type = c.parameters[cond.parameter].type;
            // Only a trigger may leave out the mode, which then means If. For the other types the
            // default is an empty string, which ReadMode refuses, so the author gets the list of
            // valid modes.
            std::string mode = cj.value("mode", type == Ctrl::ParameterType::Trigger ? "If" : "");
            if (!ReadMode(mode, cond.mode))
                return Fail(error, w, "mode must be If, IfNot, Greater, Less, Equals or NotEqual");
            if (!ModeFits(cond.mode, type)) return Fail(error, w, "mode " + mode + " does not fit parameter '" + pname + "'");
            // The threshold is optional for every mode; without it the condition keeps the value
            // it was constructed with.
            if (cj.contains("threshold")) {
                if (!cj["threshold"].is_number()) return Fail(error, w, "threshold must be a number");
                cond.threshold = cj["threshold"].get<float>();
            }
            t.conditions.push_back(cond);
        }
    }
    if (j.contains("hasExitTime")) {
        if (!j["hasExitTime"].is_boolean()) return Fail(error, where, "hasExitTime must be true or false");
        t.hasExitTime = j["hasExitTime"].get<bool>();
    }
    // The type test has to come first: the short-circuit keeps get<float>() from throwing on a
    // value that is not a number. Zero is accepted.
    if (j.contains("exitTime")) {
        if (!j["exitTime"].is_number() || j["exitTime"].get<float>() < 0)
            return Fail(error, where, "exitTime must be a number of 0 or more");
        t.exitTime = j["exitTime"].get<float>();
    }
    if (j.contains("duration")) {
        if (!j["duration"].is_number() || j["duration"].get<float>() < 0)
            return Fail(error, where, "duration must be 0 or more seconds");
        t.duration = j["duration"].get<float>();
    }
    // Refused on a state's own transitions even when the value is false, because the key itself
    // has no place there.
    if (j.contains("canTransitionToSelf")) {
        if (!anyState) return Fail(error, where, "canTransitionToSelf belongs to any-state transitions");
        if (!j["canTransitionToSelf"].is_boolean()) return Fail(error, where, "canTransitionToSelf must be true or false");
        t.canTransitionToSelf = j["canTransitionToSelf"].get<bool>();
    }
    // Without either it would fire every frame.
    if (t.conditions.empty() && !t.hasExitTime) return Fail(error, where, "a transition needs a condition or an exit time");
    return true;
}

}  // namespace

// Linear search that returns the index, or -1 when the name is unknown. FromJson also uses it
// while filling `states`, to spot duplicates among the entries read so far.
int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// `error` is written only on failure and may be null. Unknown keys are ignored, and everything
// except "states" is optional.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j, std::string* error) {
    if (!j.is_object()) return Fail(error, "", "a controller must be an object"), nullptr;
    auto c = std::make_shared<AnimatorController>();

    if (j.contains("parameters")) {
        const json& ps = j["parameters"];
        if (!ps.is_array()) return Fail(error, "parameters", "expected a list"), nullptr;
        for (std::size_t i = 0; i < ps.size(); ++i) {
            std::string where = "parameters[" + std::to_string(i) + "]";
            const json& pj = ps[i];
            Parameter p;
            if (!pj.is_object() || !pj.contains("name") || !pj["name"].is_string() || pj["name"].get<std::string>().empty())
                return Fail(error, where, "expected a name"), nullptr;
            p.name = pj["name"].get<std::string>();
            // Names must be unique because FindParameter returns the first match, which would
            // leave a second entry of the same name unreachable.
            if (c->FindParameter(p.name) >= 0) return Fail(error, where, "duplicate parameter '" + p.name + "'"), nullptr;
            if (!pj.contains("type") || !pj["type"].is_string() || !ReadType(pj["type"].get<std::string>(), p.type))
                return Fail(error, where, "type must be bool, int, float or trigger"), nullptr;
            if (pj.contains("default")) {
                const json& d = pj["default"];
                bool ok = true;
                // Defaults of all types share one float field, so true is stored as 1 and false as
                // 0. The check is strict for ints: 3 is accepted but 3.0 is not, while a float
                // parameter takes both.
                switch (p.type) {
                    case ParameterType::Bool:
                    case ParameterType::Trigger:
                        ok = d.is_boolean();
                        if (ok) p.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
                        break;
                    case ParameterType::Int:
                        ok = d.is_number_integer();
                        if (ok) p.defaultValue = static_cast<float>(d.get<int>());
                        break;
                    case ParameterType::Float:
                        ok = d.is_number();
                        if (ok) p.defaultValue = d.get<float>();
                        break;
                }
                if (!ok) return Fail(error, where, "default does not fit the type"), nullptr;
            }
            c->parameters.push_back(std::move(p));
        }
    }

    // Named clips live here only during loading. States that refer to the same name share one clip
    // object, which stays alive through their pointers after this map is gone.
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    if (j.contains("clips")) {
        if (!j["clips"].is_object()) return Fail(error, "clips", "expected an object of named clips"), nullptr;
        for (auto& [name, cj] : j["clips"].items()) {
            std::string err;
            auto clip = AnimationClip::FromJson(cj, &err);
            if (!clip) return Fail(error, "clips." + name, err), nullptr;
            // The name has to be set now, while the pointer is still non-const; the map and the
            // states hold the clip as const.
            clip->name = name;
            clips[name] = clip;
        }
    }

    if (!j.contains("states") || !j["states"].is_array())
        return Fail(error, "states", "expected a list of states"), nullptr;
    const json& ss = j["states"];
    // Names first, so transitions may point at any state.
    for (std::size_t i = 0; i < ss.size(); ++i) {
        std::string where = "states[" + std::to_string(i) + "]";
        const json& sj = ss[i];
        if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string() || sj["name"].get<std::string>().empty())
            return Fail(error, where, "expected a name"), nullptr;
        State s;
        s.name = sj["name"].get<std::string>();
        if (c->FindState(s.name) >= 0) return Fail(error, where, "duplicate state '" + s.name + "'"), nullptr;
        // A missing clip and an explicit null mean the same: a state that has no clip. Otherwise a
        // string refers to the named clips and any other value is read as an inline clip.
        if (sj.contains("clip") && !sj["clip"].is_null()) {
            const json& cl = sj["clip"];
            if (cl.is_string()) {
                auto it = clips.find(cl.get<std::string>());
                if (it == clips.end()) return Fail(error, where, "no clip named '" + cl.get<std::string>() + "'"), nullptr;
                s.clip = it->second;
            } else {
                std::string err;
                auto clip = AnimationClip::FromJson(cl, &err);
                if (!clip) return Fail(error, where + ".clip", err), nullptr;
                // An inline clip has no key of its own to be named after, so it takes the state's
                // name.
                clip->name = s.name;
                s.clip = clip;
            }
        }
        // The clip's setting is the default and the state's own "loop" overrides it, so a looping
        // clip can play once in a state with "loop": false. The clip itself is not changed, which
        // matters when several states share it. A state without a clip starts as not looping.
        s.loop = s.clip && s.clip->loop;
        if (sj.contains("loop")) {
            if (!sj["loop"].is_boolean()) return Fail(error, where, "loop must be true or false"), nullptr;
            s.loop = sj["loop"].get<bool>();
        }
        if (sj.contains("speed")) {
            if (!sj["speed"].is_number() || sj["speed"].get<float>() < 0)
                return Fail(error, where, "speed must be a number of 0 or more"), nullptr;
            s.speed = sj["speed"].get<float>();
        }
        // Each entry of `ss` is either appended here or ends the load, so `c->states[i]` matches
        // `ss[i]`. The transition pass below depends on that.
        c->states.push_back(std::move(s));
    }
    for (std::size_t i = 0; i < ss.size(); ++i) {
        std::string where = "states[" + std::to_string(i) + "].transitions";
        if (!ss[i].contains("transitions")) continue;
        const json& ts = ss[i]["transitions"];
        if (!ts.is_array()) return Fail(error, where, "expected a list"), nullptr;
        for (std::size_t k = 0; k < ts.size(); ++k) {
            Transition t;
            if (!ReadTransition(ts[k], *c, false, t, error, where + "[" + std::to_string(k) + "]")) return nullptr;
            c->states[i].transitions.push_back(std::move(t));
        }
    }
    if (j.contains("anyState")) {
        const json& ts = j["anyState"];
        if (!ts.is_array()) return Fail(error, "anyState", "expected a list"), nullptr;
        for (std::size_t k = 0; k < ts.size(); ++k) {
            Transition t;
            if (!ReadTransition(ts[k], *c, true, t, error, "anyState[" + std::to_string(k) + "]")) return nullptr;
            c->anyStateTransitions.push_back(std::move(t));
        }
    }

    // The first state is the default unless "defaultState" names another. An empty state list is
    // valid and gives -1, but naming a default then fails because nothing can match.
    c->defaultState = c->states.empty() ? -1 : 0;
    if (j.contains("defaultState")) {
        if (!j["defaultState"].is_string()) return Fail(error, "defaultState", "expected a state name"), nullptr;
        c->defaultState = c->FindState(j["defaultState"].get<std::string>());
        if (c->defaultState < 0)
            return Fail(error, "defaultState", "no state named '" + j["defaultState"].get<std::string>() + "'"), nullptr;
    }
    return c;
}

// Parses with exceptions turned off, so malformed text yields a discarded value and not a throw.
// `name` identifies the controller in log messages and becomes its name on success.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& bytes, std::string_view name) {
    json doc = json::parse(bytes, nullptr, false);
    if (doc.is_discarded()) {
        Log::Errorf("Animator controller '{}': not valid JSON", name);
        return nullptr;
    }
    std::string error;
    auto c = FromJson(doc, &error);
    if (!c) {
        Log::Errorf("Animator controller '{}': {}", name, error);
        return nullptr;
    }
    c->set_name(std::string(name));
    return c;
}

}  // namespace platform
