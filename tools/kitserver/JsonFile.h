#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kitserver {

/// JSON text from outside (a request's payload, the answers and settings
/// files), member order kept. Nested deeper than the project's limit is
/// refused before parsing: the log line and the answers walk it recursively.
/// Nothing and *error (why) when it is not JSON or too deep.
std::optional<nlohmann::ordered_json> ParseJsonText(std::string_view text, std::string* error);

/// A JSON file read whole and parsed as ParseJsonText; *error names the file.
std::optional<nlohmann::ordered_json> ReadJsonFile(const std::string& path, std::string* error);

}  // namespace kitserver
