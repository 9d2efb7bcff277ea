#pragma once
// Typed fields of the JSON documents the ads side reads (the mediation
// settings, the host's ad information). Each reader leaves `out` alone when
// the key is absent or null and fails on a value of the wrong kind, with the
// reason in *error, so one bad field refuses the whole document.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"

namespace kit::docfields {

inline bool ReadText(const nlohmann::json& doc, const char* key, std::string& out, std::string* error) {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return true;
    if (!it->is_string()) {
        *error = std::string(key) + " is not a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

/// A list of texts; a `required` one must be there.
inline bool ReadList(const nlohmann::json& doc, const char* key, std::vector<std::string>& out, bool required,
                     std::string* error) {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) {
        if (required) *error = std::string(key) + " is missing";
        return !required;
    }
    if (!it->is_array()) {
        *error = std::string(key) + " is not a list";
        return false;
    }
    std::vector<std::string> list;
    for (const nlohmann::json& entry : *it) {
        if (!entry.is_string()) {
            *error = std::string(key) + " holds an entry that is not a text";
            return false;
        }
        list.push_back(entry.get<std::string>());
    }
    out = std::move(list);
    return true;
}

/// A whole number that fits 32 bits (never cut).
inline bool ReadInt32(const nlohmann::json& doc, const char* key, std::int32_t& out, std::string* error) {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return true;
    if (auto v = platform::JsonInteger<std::int32_t>(*it)) {
        out = *v;
        return true;
    }
    *error = std::string(key) + (it->is_number_integer() ? " is out of range" : " is not a whole number");
    return false;
}

}  // namespace kit::docfields
