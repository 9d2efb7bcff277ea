#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Whole-file writes that never leave a half-written file, and plain reads.
/// These functions do not log: results carry the error text, and the callers
/// (PlayerPrefs, SaveFile) log it once.
class AtomicFile {
public:
    AtomicFile() = delete;

    /// The steps of WriteAtomic, in order.
    enum class Step { None, CreateTemp, Write, Sync, Verify, Close, Rename, SyncFolder };
    static const char* StepName(Step step);

    struct Result {
        bool ok = false;
        Step failedStep = Step::None;  // None when ok
        int errnum = 0;                // errno of the failing call (0 for Verify)
        /// The rename happened: the new contents are in place. Only set with
        /// failedStep == SyncFolder, where the replace may not survive a power loss.
        bool replaced = false;
        std::string error;  // what failed, on which path, and why; empty when ok
        explicit operator bool() const { return ok; }
    };

    /// What a write must survive. A killed process never leaves a half-written
    /// file either way; only the fsyncs make it survive a power loss too.
    enum class Durability { PowerLoss, KillOnly };

    /// Replaces the file at path with bytes: writes a temporary file in the same
    /// folder (<name>.tmp-<pid>-<n>), fsyncs it (PowerLoss), checks its size,
    /// renames it over path, then fsyncs the folder (PowerLoss). The folder must
    /// exist. On any failure before the rename the temporary file is removed and
    /// the old file is untouched.
    static Result WriteAtomic(const std::string& path, std::string_view bytes,
                              Durability durability = Durability::PowerLoss);

    /// fsyncs an existing file (one written KillOnly that now must last); false
    /// with the reason in *error.
    static bool Sync(const std::string& path, std::string* error = nullptr);

    /// Removes the temporary files WriteAtomic left beside `path` when a process
    /// was killed mid-write (<name>.tmp-<pid>-<n> of a process no longer running).
    /// Returns how many were removed.
    static int RemoveLeftovers(const std::string& path);
    /// The same for every file of `folder` (names unknown at the next start,
    /// such as a manifest of a version that was being fetched).
    static int RemoveLeftoversIn(const std::string& folder);

    /// The whole file, or nullopt with the reason in *error and the errno in
    /// *errnum (ENOENT: there is no such file). With maxBytes set, a file that
    /// holds more (or never ends: a device, a pipe) fails with EFBIG after
    /// reading at most maxBytes + 1 bytes: outside files go through this cap.
    static std::optional<std::string> ReadFile(const std::string& path, std::string* error = nullptr,
                                               int* errnum = nullptr, std::uint64_t maxBytes = 0);

    /// Renames path to path + suffix, or, when that exists, path + suffix + "-2",
    /// "-3", ... Never replaces an existing file. Returns the new path, or
    /// nullopt with the reason in *error.
    static std::optional<std::string> MoveAside(const std::string& path, const std::string& suffix,
                                                std::string* error = nullptr);

    // ---- Test seam: fault injection. For tests only; nothing else sets it. ----
    enum class Fault {
        None,
        CreateTemp,    // open of the temporary file fails (EACCES)
        Write,         // write fails (EIO) after half the bytes
        NoSpace,       // write fails with ENOSPC after half the bytes: a full disk
        TruncateTemp,  // the temporary file loses its tail after writing (caught by Verify)
        Sync,          // fsync of the temporary file fails (EIO)
        Rename,        // rename fails (EIO)
        SyncFolder,    // fsync of the folder fails (EIO), after the rename
        MoveAside,     // MoveAside's rename fails (EACCES)
    };
    /// Makes every WriteAtomic / MoveAside in this process hit the fault while
    /// alive. Not nestable; tests are expected to run one at a time.
    class ScopedFaultForTests {
    public:
        explicit ScopedFaultForTests(Fault fault);
        ~ScopedFaultForTests();
        ScopedFaultForTests(const ScopedFaultForTests&) = delete;
        ScopedFaultForTests& operator=(const ScopedFaultForTests&) = delete;
        /// How many times the fault was injected so far.
        int Hits() const;
    };
};

}  // namespace platform
