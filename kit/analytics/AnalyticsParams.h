#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace kit {

/// An analytics parameter map: text keys to values (text, integers, floats,
/// doubles, booleans; a date-time travels as its text), kept in insertion order.
using ParamMap = nlohmann::ordered_json;

/// The text Firebase gets for a value. Numbers use the invariant form whatever
/// the device's culture ("1.5", never "1,5"); a float (or a double that a float
/// holds exactly) the shortest text of the float, other doubles the shortest
/// text of the double; booleans "True"/"False"; texts as they are.
std::string ValueText(const nlohmann::ordered_json& value);

/// `callerEntries`, then `kitEntries` over them: on a key both hold the kit's
/// value wins, so a caller's colliding key never costs the event. Non-object
/// inputs count as empty.
ParamMap MergeParams(const ParamMap& callerEntries, const ParamMap& kitEntries);

/// The map as one line of text for the debug log: {"k":"v","k2":"v2"}.
std::string ParamsLine(const ParamMap& params);

}  // namespace kit
