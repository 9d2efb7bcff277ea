#pragma once
#include <cstdint>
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

/// The most kitserver reads of one of its own files (answers, settings,
/// words): a device or a runaway file where one should be is refused unread.
inline constexpr std::uint64_t kMaxFileBytes = 8u << 20;

/// A JSON file read whole (at most kMaxFileBytes) and parsed as
/// ParseJsonText; *error names the file.
std::optional<nlohmann::ordered_json> ReadJsonFile(const std::string& path, std::string* error);

}  // namespace kitserver
