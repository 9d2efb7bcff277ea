#pragma once
#include <string>
#include <string_view>
#include <vector>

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
/// value wins, so a caller's colliding key never costs the event; those keys
/// go to *replaced, in the caller's order, for the caller to be told.
/// Non-object inputs count as empty.
ParamMap MergeParams(const ParamMap& callerEntries, const ParamMap& kitEntries,
                     std::vector<std::string>* replaced = nullptr);

/// The map as one line of text for the debug log: {"k":"v","k2":"v2"}.
std::string ParamsLine(const ParamMap& params);

/// `name` made to keep the analytics clients' event-name rule
/// (platform::IFirebaseAnalytics::EventNameProblem), for names built from
/// outside values: each character other than an ASCII letter, digit or
/// underscore becomes one underscore, a name that does not start with a
/// letter gets a fixed lead, and the whole is cut to the longest name allowed.
std::string CleanEventName(std::string_view name);

}  // namespace kit
