/*
 * Turns a clip's JSON into sorted curves and events, and computes a curve's value at a given time.
 * FromJson checks each part as it reads it and gives up at the first bad one, with an error that
 * names its place in the data. Sample relies on what FromJson sets up: keys sorted by time, and
 * values stored in the slot of the axis they belong to.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace platform {

using nlohmann::json;

namespace {

// Returns false so that a reader can return the call directly. FromJson returns a pointer and
// therefore writes "return Fail(...), nullptr", where the comma runs Fail and then yields null.
bool Fail(std::string* error, const std::string& where, const std::string& what) {
    if (error) *error = where.empty() ? what : where + ": " + what;
    return false;
}

bool ReadNumber(const json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}

// Splits at the last dot: "localScale.y" becomes localScale with axis 1, plain "localScale" keeps
// axis -1, and "localScale.w" is refused. "active.x" is refused too, as active has no axes.
bool ReadProperty(const std::string& text, AnimationClip::Property& prop, int& axis) {
    std::string base = text;
    axis = -1;
    if (auto dot = text.rfind('.'); dot != std::string::npos) {
        std::string suffix = text.substr(dot + 1);
        base = text.substr(0, dot);
        if (suffix == "x") axis = 0;
        else if (suffix == "y") axis = 1;
        else if (suffix == "z") axis = 2;
        else return false;
    }
    if (base == "localPosition") prop = AnimationClip::Property::LocalPosition;
    else if (base == "localEulerAngles") prop = AnimationClip::Property::LocalEulerAngles;
    else if (base == "localScale") prop = AnimationClip::Property::LocalScale;
    else if (base == "active" && axis < 0) prop = AnimationClip::Property::Active;
    else return false;
    return true;
}

// The curve's property and axis decide which shape of value is expected, so both must be set
// before its keys are read.
bool ReadKey(const json& j, const AnimationClip::Curve& c, AnimationClip::Key& key, std::string* error,
             const std::string& where) {
    if (!j.is_object()) return Fail(error, where, "expected {\"time\": seconds, \"value\": ...}");
    if (!j.contains("time") || !ReadNumber(j["time"], key.time) || key.time < 0)
        return Fail(error, where, "expected a time of 0 or more seconds");
    if (!j.contains("value")) return Fail(error, where, "missing value");
    const json& v = j["value"];
    if (c.property == AnimationClip::Property::Active) {
        if (v.is_boolean()) key.value[0] = v.get<bool>() ? 1.0f : 0.0f;
        else if (v.is_number()) key.value[0] = v.get<double>() != 0 ? 1.0f : 0.0f;
        else return Fail(error, where, "expected true or false");
    } else if (c.axis >= 0) {
        // The number goes into its own axis slot and the others stay 0: a value of 2 for
        // localScale.y is stored as {0, 2, 0}. Sample reads just that slot.
        if (!ReadNumber(v, key.value[c.axis])) return Fail(error, where, "expected a number");
    } else {
        if (!v.is_array() || v.size() != 3) return Fail(error, where, "expected a list of 3 numbers");
        for (int i = 0; i < 3; ++i)
            if (!ReadNumber(v[i], key.value[i])) return Fail(error, where, "expected a list of 3 numbers");
    }
    return true;
}

}  // namespace

// Writes only the components the curve keys and leaves the rest of `out` alone, so several
// one-axis curves can fill the same array. A curve without keys writes nothing.
void AnimationClip::Curve::Sample(float time, float out[3]) const {
    if (keys.empty()) return;
    int first = axis < 0 ? 0 : axis, last = axis < 0 ? 2 : axis;
    // Active curves have axis -1 but use a single value, so the range is cut to slot 0.
    if (property == Property::Active) first = last = 0;
    auto put = [&](const Key& k) {
        for (int i = first; i <= last; ++i) out[i] = k.value[i];
    };
    // These two exits also protect the search below: past them the time lies strictly between the
    // first and last key, so upper_bound finds a key that has another before it.
    if (time <= keys.front().time) return put(keys.front());
    if (time >= keys.back().time) return put(keys.back());
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    if (property == Property::Active) return put(a);
    float span = b.time - a.time;
    // With keys 0 at 0 s and 1 at 0.5 s, time 0.125 gives f = 0.25 and the value 0.25.
    float f = span > 0 ? (time - a.time) / span : 1.0f;
    for (int i = first; i <= last; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& j, std::string* error) {
    if (!j.is_object()) return Fail(error, "", "a clip must be an object"), nullptr;
    auto clip = std::make_shared<AnimationClip>();
    float lastTime = 0;
    if (j.contains("curves")) {
        const json& curves = j["curves"];
        if (!curves.is_array()) return Fail(error, "curves", "expected a list"), nullptr;
        for (std::size_t i = 0; i < curves.size(); ++i) {
            std::string where = "curves[" + std::to_string(i) + "]";
            const json& cj = curves[i];
            if (!cj.is_object()) return Fail(error, where, "expected an object"), nullptr;
            Curve c;
            if (cj.contains("path")) {
                if (!cj["path"].is_string()) return Fail(error, where, "path must be a text"), nullptr;
                c.path = cj["path"].get<std::string>();
            }
            if (!cj.contains("property") || !cj["property"].is_string() ||
                !ReadProperty(cj["property"].get<std::string>(), c.property, c.axis))
                return Fail(error, where,
                            "property must be localPosition, localEulerAngles or localScale (optionally .x .y .z) "
                            "or active"),
                       nullptr;
            if (!cj.contains("keys") || !cj["keys"].is_array() || cj["keys"].empty())
                return Fail(error, where, "expected a non-empty list of keys"), nullptr;
            for (std::size_t k = 0; k < cj["keys"].size(); ++k) {
                Key key;
                if (!ReadKey(cj["keys"][k], c, key, error, where + ".keys[" + std::to_string(k) + "]")) return nullptr;
                c.keys.push_back(key);
            }
            // The sort is stable, so keys with equal times keep their order in the data. Between
            // the first and last key times such a pair makes a jump: the earlier one ends the ramp
            // before it and the later one starts the ramp after it.
            std::stable_sort(c.keys.begin(), c.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
            lastTime = std::max(lastTime, c.keys.back().time);
            clip->curves.push_back(std::move(c));
        }
    }
    if (j.contains("events")) {
        const json& events = j["events"];
        if (!events.is_array()) return Fail(error, "events", "expected a list"), nullptr;
        for (std::size_t i = 0; i < events.size(); ++i) {
            std::string where = "events[" + std::to_string(i) + "]";
            const json& ej = events[i];
            Event e;
            if (!ej.is_object() || !ej.contains("time") || !ReadNumber(ej["time"], e.time) || e.time < 0)
                return Fail(error, where, "expected a time of 0 or more seconds"), nullptr;
            if (!ej.contains("function") || !ej["function"].is_string() || ej["function"].get<std::string>().empty())
                return Fail(error, where, "expected the name of a method in \"function\""), nullptr;
            e.function = ej["function"].get<std::string>();
            // An event after the last key lengthens the default length, so a clip can run on just
            // to reach its event.
            lastTime = std::max(lastTime, e.time);
            clip->events.push_back(std::move(e));
        }
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    // A given length replaces the computed one and may be shorter than the last key. The animator
    // then stops or wraps at that length when it samples the pose.
    clip->length = lastTime;
    if (j.contains("length")) {
        if (!ReadNumber(j["length"], clip->length) || clip->length < 0)
            return Fail(error, "length", "expected 0 or more seconds"), nullptr;
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return Fail(error, "loop", "expected true or false"), nullptr;
        clip->loop = j["loop"].get<bool>();
    }
    // A name that is not a text is ignored, unlike the other fields, whose wrong types fail the
    // clip.
    if (j.contains("name") && j["name"].is_string()) clip->name = j["name"].get<std::string>();
    return clip;
}

}  // namespace platform
