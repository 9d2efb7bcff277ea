#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kitserver {

/// A JSON file read whole, member order kept; nothing and *error (naming the
/// file) when it cannot be read or is not JSON.
std::optional<nlohmann::ordered_json> ReadJsonFile(const std::string& path, std::string* error);

}  // namespace kitserver
