#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

/// The keyed save file: records (any JSON value) by key, in a JSON object file
/// in the storage folder. The default file is SaveFile.json; other names are
/// relative to StorageFolder::Root() and may contain subfolders ("slots/2.json").
///
/// - Names that could leave the storage folder are refused with a logged error:
///   empty, absolute, any ".." part, a NUL byte, a name ending in '/', and
///   PlayerPrefs' own prefs.json.
/// - Each Save / DeleteKey writes the whole file atomically (AtomicFile). On
///   failure the file on disk and the cache keep the old contents.
/// - Each file is read once and cached in memory; a change of the storage root
///   drops every cache. ClearCache() forces the next call to read from disk.
/// - Damaged files (unreadable, not JSON, not an object at top level) are
///   logged, renamed aside as <name>.damaged-YYYYMMDD-HHMMSS (plus -2, -3 ...
///   when taken) and read as empty; the next Save writes a fresh file. A damaged
///   file is never overwritten: if it cannot be moved aside, Save refuses
///   (false, logged) and tries again on the next call.
/// - Save, DeleteKey, DeleteFile, ClearCache and a root change first wait for
///   the background saves, so files change in the order they were asked for.
/// - Thread-safe (one mutex, held during file I/O). Nothing throws; failures
///   return false / nullopt and log once.
class SaveFile {
public:
    SaveFile() = delete;

    static constexpr const char* kDefaultFile = "SaveFile.json";

    static bool Save(std::string_view key, const nlohmann::json& value, std::string_view file = kDefaultFile);
    /// Save without waiting on the disk: the record is in the cache at once (Load
    /// sees it) and the file is written on the storage writer thread, with the
    /// same atomic, power-loss-safe write. Background saves of one file that the
    /// writer has not reached yet collapse into the latest; a failed write
    /// (logged) is tried again after a pause and at Flush. False, logged, only
    /// for a refused name or a damaged file still in the way.
    static bool SaveInBackground(std::string_view key, const nlohmann::json& value,
                                 std::string_view file = kDefaultFile);
    /// Waits until every background save so far is on disk, or has failed once
    /// more; true when all are on disk. For quitting and going to the background.
    static bool Flush();
    /// Background writes not on disk yet.
    static std::size_t PendingWrites();
    /// The record, or nullopt when there is none (or the name is refused).
    static std::optional<nlohmann::json> Load(std::string_view key, std::string_view file = kDefaultFile);
    static bool KeyExists(std::string_view key, std::string_view file = kDefaultFile);
    /// Removes the record and writes the file; true also when there was none.
    static bool DeleteKey(std::string_view key, std::string_view file = kDefaultFile);
    /// Whether the file is on disk now.
    static bool FileExists(std::string_view file = kDefaultFile);
    /// Removes the file; true also when there was none.
    static bool DeleteFile(std::string_view file = kDefaultFile);
    /// Forgets every cached file (tests; files changed behind the engine's back).
    static void ClearCache();
    /// The full path for a name, or nullopt (logged) when the name is refused.
    static std::optional<std::string> PathFor(std::string_view file);
};

}  // namespace platform
