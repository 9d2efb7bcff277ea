#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

/// Keyed values over time for the objects under an animator.
///
///   { "length": 1.0, "loop": true,
///     "curves": [ { "path": "Body", "property": "localPosition", "keys": [ {"time": 0, "value": [0,0,0]},
///                                                                         {"time": 0.5, "value": [0,1,0]} ] },
///                 { "path": "", "property": "localScale.y", "keys": [ {"time": 0, "value": 1} ] },
///                 { "path": "Spark", "property": "active", "keys": [ {"time": 0, "value": false} ] } ],
///     "events": [ { "time": 0.5, "function": "Step" } ] }
///
/// `path` names a child by '/'-separated names ("" is the animator's own object).
/// Properties: localPosition, localEulerAngles, localScale (whole, or one axis
/// with ".x" ".y" ".z") and active. Numbers interpolate linearly between keys and
/// hold the first and last key outside them; active holds each key until the next.
/// `length` defaults to the last key or event time.
class AnimationClip {
public:
    enum class Property { LocalPosition, LocalEulerAngles, LocalScale, Active };
    struct Key {
        float time = 0;
        float value[3] = {0, 0, 0};  // active: value[0] is 0 or 1
    };
    struct Curve {
        std::string path;
        Property property = Property::LocalPosition;
        int axis = -1;  // -1: all three axes; 0..2: only x, y or z
        std::vector<Key> keys;  // sorted by time
        /// Value at `time` into `out` (the components this curve keys).
        void Sample(float time, float out[3]) const;
    };
    struct Event {
        float time = 0;
        std::string function;
    };

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<Event> events;  // sorted by time

    /// Reads a clip; on bad data returns null with `error` naming the place.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, std::string* error);
};

}  // namespace platform
