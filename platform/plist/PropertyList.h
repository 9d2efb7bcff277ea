#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"

namespace platform {

/// Apple property lists, binary ("bplist00") or XML, over libplist, as JSON values:
/// dictionaries become objects (in file order), arrays arrays, strings strings,
/// booleans booleans, integers integers (libplist keeps 64 bits: values from
/// 2^63 read as negative), reals doubles, data Base64 text, dates seconds since
/// 2001-01-01 UTC (a real), UIDs integers. Nesting deeper than kMaxDepth is
/// refused, and so is a key or text holding a NUL character. Thread-safe;
/// never throws on bad input.
class PropertyList {
public:
    PropertyList() = delete;

    /// Arrays and dictionaries nested deeper are refused before anything walks them.
    static constexpr int kMaxDepth = kMaxJsonDepth;

    /// The value in `bytes`, or nullopt with the reason in *error (damaged,
    /// empty, too deep, larger than 4 GiB).
    static std::optional<nlohmann::ordered_json> Parse(std::string_view bytes, std::string* error = nullptr);

    /// Writes a JSON value (null is refused) as an XML or binary property list.
    static std::optional<std::string> ToXml(const nlohmann::ordered_json& value);
    static std::optional<std::string> ToBinary(const nlohmann::ordered_json& value);
};

}  // namespace platform
