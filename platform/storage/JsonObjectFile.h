#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::storage_detail {

/// Internal to platform/storage: a file holding one JSON object, shared by
/// PlayerPrefs and SaveFile. Never throws; logs its own failures once.

struct LoadedObject {
    nlohmann::json object = nlohmann::json::object();  // always an object
    /// A damaged file is still in the way (it could not be moved aside):
    /// writing must be refused so it is never overwritten unseen.
    bool blocked = false;
};

/// Reads path. Missing: an empty object. Unreadable, not JSON, or not an
/// object at top level: logged (what = "preferences file", "save file", ... for
/// the message), renamed aside as <path>.damaged-YYYYMMDD-HHMMSS[-N], and read as
/// empty; if the rename fails, blocked is set.
LoadedObject LoadObject(const std::string& path, std::string_view what);

/// Serializes and atomically writes the object, creating the parent folder.
/// Returns true when the new contents are in place; logs once otherwise.
bool WriteObject(const std::string& path, const nlohmann::json& object, std::string_view what);

/// ".damaged-YYYYMMDD-HHMMSS" for now, in local time.
std::string DamagedSuffix();

}  // namespace platform::storage_detail
