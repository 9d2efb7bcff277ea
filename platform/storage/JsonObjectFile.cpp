/*
 * Loads and saves one JSON object per file without letting a save destroy data that could not be
 * read. LoadObject moves an unusable file aside and goes on with an empty result, or sets blocked
 * when the move fails. WriteObject does not know about blocked, so the caller has to hold back
 * saves while it is set. The word passed as what only names the file's role in log messages.
 */
#include "platform/storage/JsonObjectFile.h"


#include <cerrno>
#include <filesystem>
#include <optional>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/core/TimeStamp.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/StorageFolder.h"

namespace fs = std::filesystem;

namespace platform::storage_detail {

// Two copies made under the same stamp still get separate names, through the counter in MoveAside.
std::string DamagedSuffix() { return ".damaged-" + LocalTimeStamp(); }

LoadedObject LoadObject(const std::string& path, std::string_view what) {
    LoadedObject out;
    // A save cut off by a kill leaves its temporary file; the file itself is whole.
    if (int n = AtomicFile::RemoveLeftovers(path); n > 0)
        Log::Infof("Storage: removed {} temporary file(s) of interrupted writes of the {} {}", n, what, path);
    std::string readError;
    int errnum = 0;
    std::optional<std::string> bytes = AtomicFile::ReadFile(path, &readError, &errnum);
    std::string reason;
    if (!bytes) {
        // Only a missing file counts as a normal first start. Any other read error, such as a
        // denied permission, takes the same path as damaged contents.
        if (errnum == ENOENT) return out;  // nothing stored yet
        reason = readError;
    } else {
        std::optional<nlohmann::json> parsed = ParseBoundedJson(*bytes, &reason);
        if (parsed && parsed->is_object()) {
            out.object = std::move(*parsed);
            return out;
        }
        // Valid JSON of another kind is refused too: "[1,2]" gives "the top level is array, not an
        // object". After a parse error, reason is left as the parser set it.
        if (parsed) reason = std::string("the top level is ") + parsed->type_name() + ", not an object";
    }

    std::string moveError;
    if (auto aside = AtomicFile::MoveAside(path, DamagedSuffix(), &moveError)) {
        Log::Errorf(
            "Storage: the {} {} is damaged ({}). It was moved aside as {}, and the game goes on with an empty {}. "
            "To get the old data back, repair that copy and move it back to {} while the game is not running.",
            what, path, reason, *aside, what, path);
    } else {
        out.blocked = true;
        Log::Errorf(
            "Storage: the {} {} is damaged ({}) and could not be moved aside ({}). It will not be "
            "overwritten: saving to the {} is refused until that file is moved away or deleted by hand.",
            what, path, reason, moveError, what);
    }
    return out;
}

bool WriteObject(const std::string& path, const nlohmann::json& object, std::string_view what) {
    std::string bytes;
    try {
        // Compact: an indented copy of a deep record grows far beyond what it holds.
        bytes = object.dump();
        bytes.push_back('\n');
    } catch (const nlohmann::json::exception& e) {  // e.g. a string that is not UTF-8
        Log::Errorf("Storage: could not write the {} {}: a value cannot be written as JSON ({}). Nothing was written.",
                    what, path, e.what());
        return false;
    }
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    // Tests ec rather than the return value, because create_directories also returns false when
    // the folder already exists.
    if (ec) {
        Log::Errorf("Storage: could not write the {} {}: cannot create the folder {} ({}). Check that it is writable.",
                    what, path, folder.string(), ec.message());
        return false;
    }
    // A throwaway store needs to survive a killed process but not a power loss, so it skips the
    // fsyncs.
    const auto durability = StorageFolder::throwaway() ? AtomicFile::Durability::KillOnly : AtomicFile::Durability::PowerLoss;
    AtomicFile::Result r = AtomicFile::WriteAtomic(path, bytes, durability);
    if (r.ok) return true;
    // The new contents are in place, so this counts as saved and only warns. Failures past this
    // point happened before the rename, which is why the message below can say the previous file
    // is unchanged.
    if (r.replaced) {
        Log::Warningf("Storage: wrote the {} {}, but {}", what, path, r.error);
        return true;
    }
    const std::string hint = r.errnum == ENOSPC ? "The disk is full: free some space, then save again."
                                                : "Check that " + folder.string() + " is writable and the disk is healthy.";
    Log::Errorf("Storage: could not write the {} {}: {}. The previous file is unchanged. {}", what, path, r.error, hint);
    return false;
}

}  // namespace platform::storage_detail
