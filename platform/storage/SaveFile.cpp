/*
 * Keeps each JSON save file whole in memory and serves records by key from that copy. Record calls
 * first check the name with PathFor, then lock the one shared State and get the file's cached
 * object from Entry, which reads the disk on a miss. Calls that change records also pass through
 * Unblock, so a damaged file that could not be moved aside is not overwritten. Foreground changes
 * reach the disk through Store before returning, while background ones change the cache and are
 * queued on StorageWriter.
 */
#include "platform/storage/SaveFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/storage/JsonObjectFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StorageFolder.h"
#include "platform/storage/StorageWriter.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr std::string_view kWhat = "save file";

struct Cached {
    nlohmann::json object = nlohmann::json::object();
    // While this is set, object is only an empty placeholder and must not be written over the
    // file.
    bool blocked = false;
};

struct State {
    std::mutex mutex;
    // StorageFolder counts from 1, so starting at 0 makes the first Entry call take over the
    // current generation.
    std::uint64_t generation = 0;
    std::map<std::string, Cached> files;  // by full path
};

State& S() {
    static State* s = new State();  // never destroyed: usable from static destructors
    return *s;
}

// Returns the nullopt itself, so each check in PathFor can log and leave in one statement.
std::optional<std::string> Refuse(std::string_view file, std::string_view why) {
    Log::Errorf("SaveFile: refused the file name \"{}\": {}. Use a name relative to the storage folder, such as "
                "\"slot1.json\" or \"slots/1.json\".",
                LogText(file), why);
    return std::nullopt;
}

// The caller holds the mutex.
Cached& Entry(State& s, const std::string& path) {
    const std::uint64_t gen = StorageFolder::Generation();
    if (gen != s.generation) {
        // This ends the life of every Cached reference handed out earlier, so a caller may use one
        // only while it still holds the mutex.
        s.files.clear();
        s.generation = gen;
    }
    auto it = s.files.find(path);
    if (it == s.files.end()) {
        auto loaded = storage_detail::LoadObject(path, kWhat);
        it = s.files.emplace(path, Cached{std::move(loaded.object), loaded.blocked}).first;
    }
    return it->second;
}

// A damaged file that could not be moved aside blocks writing; try again.
// True when the way is clear (the cache then holds what the file holds now).
bool Unblock(Cached& c, const std::string& path) {
    if (!c.blocked) return true;
    auto again = storage_detail::LoadObject(path, kWhat);  // logs again when still stuck
    if (again.blocked) return false;
    // Replacing the object loses nothing: a blocked entry was read as empty, and the saving
    // methods change it only after this function succeeds.
    c.object = std::move(again.object);
    c.blocked = false;
    return true;
}

// Writes object as the new contents of the file; on success it becomes the cache.
bool Store(Cached& c, const std::string& path, nlohmann::json object) {
    if (!storage_detail::WriteObject(path, object, kWhat)) return false;
    c.object = std::move(object);
    return true;
}

}  // namespace

std::optional<std::string> SaveFile::PathFor(std::string_view file) {
    if (file.empty()) return Refuse(file, "it is empty");
    if (file.find('\0') != std::string_view::npos) return Refuse(file, "it contains a NUL byte");
    const fs::path p{std::string(file)};
    if (p.is_absolute() || p.has_root_directory() || p.has_root_name()) return Refuse(file, "it is an absolute path");
    // Whole parts are compared, so "a..b.json" passes, while "slots/../x.json" is refused even
    // though it would stay inside the folder.
    for (const auto& part : p)
        if (part == "..") return Refuse(file, "\"..\" could leave the storage folder");
    if (file.back() == '/' || p.filename() == ".") return Refuse(file, "it names a folder, not a file");
    // Gives each file one spelling, and so one cache entry: "slots//./1.json" becomes
    // "slots/1.json". It must come before the next comparison, or "./prefs.json" would get past
    // it.
    const fs::path normal = p.lexically_normal();
    if (normal == PlayerPrefs::kFileName) return Refuse(file, "it is the stored preferences' own file");
    return StorageFolder::PathFor(normal.string());
}

bool SaveFile::Save(std::string_view key, const nlohmann::json& value, std::string_view file) {
    auto path = PathFor(file);
    if (!path) return false;
    // Waits before taking the mutex, so a Load on another thread is not held up behind the queued
    // writes.
    storage_detail::StorageWriter::Flush();
    State& s = S();
    std::lock_guard lock(s.mutex);
    Cached& c = Entry(s, *path);
    if (!Unblock(c, *path)) return false;
    // The edit is made on a copy because Store replaces the cache only after a successful write;
    // when that fails, Load still returns the old record.
    nlohmann::json next = c.object;
    next[std::string(key)] = value;
    return Store(c, *path, std::move(next));
}

bool SaveFile::SaveInBackground(std::string_view key, const nlohmann::json& value, std::string_view file) {
    auto path = PathFor(file);
    if (!path) return false;
    State& s = S();
    std::lock_guard lock(s.mutex);
    Cached& c = Entry(s, *path);
    if (!Unblock(c, *path)) return false;
    c.object[std::string(key)] = value;
    // The job gets its own copy of the whole object, so later edits do not reach into it. Queuing
    // under the mutex keeps jobs in the order the cache changed; otherwise an older state could
    // replace a newer one.
    storage_detail::StorageWriter::Queue(*path, c.object, std::string(kWhat));
    return true;
}

bool SaveFile::Flush() { return storage_detail::StorageWriter::Flush(); }

std::size_t SaveFile::PendingWrites() { return storage_detail::StorageWriter::Pending(); }

std::optional<nlohmann::json> SaveFile::Load(std::string_view key, std::string_view file) {
    auto path = PathFor(file);
    if (!path) return std::nullopt;
    State& s = S();
    std::lock_guard lock(s.mutex);
    const Cached& c = Entry(s, *path);
    auto it = c.object.find(key);
    if (it == c.object.end()) return std::nullopt;
    // Hands back a copy, since the cached record may change as soon as the mutex is released.
    return *it;
}

bool SaveFile::KeyExists(std::string_view key, std::string_view file) {
    auto path = PathFor(file);
    if (!path) return false;
    State& s = S();
    std::lock_guard lock(s.mutex);
    // A key whose stored value is JSON null counts as existing.
    return Entry(s, *path).object.contains(key);
}

bool SaveFile::DeleteKey(std::string_view key, std::string_view file) {
    auto path = PathFor(file);
    if (!path) return false;
    storage_detail::StorageWriter::Flush();
    State& s = S();
    std::lock_guard lock(s.mutex);
    Cached& c = Entry(s, *path);
    if (!Unblock(c, *path)) return false;
    // Leaves before the write, so deleting an absent key does not create a file.
    if (!c.object.contains(key)) return true;
    nlohmann::json next = c.object;
    next.erase(std::string(key));
    return Store(c, *path, std::move(next));
}

bool SaveFile::FileExists(std::string_view file) {
    auto path = PathFor(file);
    if (!path) return false;
    std::error_code ec;
    // Asks the disk, not the cache, and does not wait for the writer: after a first
    // SaveInBackground this can still be false. An error in the query also gives false.
    return fs::is_regular_file(*path, ec);
}

bool SaveFile::DeleteFile(std::string_view file) {
    auto path = PathFor(file);
    if (!path) return false;
    storage_detail::StorageWriter::Flush();
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Dropped before the unlink, so the next access reads the disk again whether or not the
    // deletion works.
    s.files.erase(*path);
    if (::unlink(path->c_str()) != 0 && errno != ENOENT) {
        Log::Errorf("SaveFile: could not delete {}: {}. Check that its folder is writable.", *path,
                    std::strerror(errno));
        return false;
    }
    return true;
}

void SaveFile::ClearCache() {
    // Queued records get their chance to reach the disk before the cached copies go, because the
    // next access reads from there.
    storage_detail::StorageWriter::Flush();
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.files.clear();
}

}  // namespace platform
