#pragma once
#include <utility>

#include <nlohmann/json.hpp>

namespace kit {

/// Dictionary helpers of the kit.
class ZBExtensions {
public:
    ZBExtensions() = delete;

    /// Adds the pair only when `dictionary` has no entry under `key`.
    template <typename Map, typename K, typename V>
    static void AddIfNotExists(Map& dictionary, K&& key, V&& value) {
        if (dictionary.find(key) == dictionary.end()) dictionary.emplace(std::forward<K>(key), std::forward<V>(value));
    }
    /// The same for a JSON object (a JSON value that is not an object is left alone).
    template <typename K, typename V>
    static void AddIfNotExists(nlohmann::ordered_json& dictionary, K&& key, V&& value) {
        if (dictionary.is_null()) dictionary = nlohmann::ordered_json::object();
        if (dictionary.is_object() && !dictionary.contains(key)) dictionary[std::forward<K>(key)] = std::forward<V>(value);
    }
};

}  // namespace kit
