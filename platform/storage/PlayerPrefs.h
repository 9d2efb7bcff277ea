#pragma once
#include <string>
#include <string_view>

namespace platform {

/// Stored preferences: small typed values by key, kept in memory and written
/// to one JSON object file, StorageFolder::Root()/prefs.json, on Save().
///
/// - Loaded from disk on first use. Every key holds one type; a getter of
///   another type returns its default (GetInt of a string key, and also GetInt
///   of a float key and GetFloat of an int key).
/// - Save() writes the whole file atomically, and does nothing when nothing
///   changed since the last load or save. Flush() is the same; the executable
///   calls it at shutdown.
/// - When StorageFolder's root changes, the next call reads the new folder's
///   file; unsaved changes are dropped then, with a warning.
/// - A damaged file is moved aside and read as empty (see SaveFile.h).
/// - Thread-safe: one mutex, also held while Save writes.
/// - Nothing throws; failures return false and log once.
class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    static constexpr const char* kFileName = "prefs.json";

    static bool SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// Refuses (false, logged) NaN and infinities, which JSON cannot hold.
    static bool SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    /// Refuses (false, logged) text that is not valid UTF-8.
    static bool SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes the file when something changed. True when the file holds the
    /// current values. If a damaged file could not be moved aside at load, this
    /// tries again, and refuses (false) rather than overwrite it; once it is out
    /// of the way, values found in the file then are kept under the ones set.
    static bool Save();
    /// Save without waiting on the disk: the file is written on the storage
    /// writer thread (see SaveFile::SaveInBackground), the same atomic write;
    /// Save, Flush and Reload wait for it first. With a damaged file still in
    /// the way this is Save().
    static bool SaveInBackground();
    /// Waits for background writes, then Save(): for the executable's shutdown
    /// and the app going to the background. True when all is on disk.
    static bool Flush();
    /// Drops unsaved changes and reads the file again (tests, root changes).
    static void Reload();
    /// The file in use: StorageFolder::PathFor(kFileName).
    static std::string Path();
};

}  // namespace platform
