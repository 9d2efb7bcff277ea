/*
 * Replaces files by filling a temporary file beside the target and renaming it over the target, so
 * a reader finds either the old contents or the new. The temporary name carries the writer's pid,
 * which the clean-up code parses to spare files of running processes; the naming and the parsing
 * must change together. Reading with a size cap and moving a file to a free name complete the set.
 * Errors come back as values, with errno saved before any clean-up call can overwrite it. Test
 * faults are process-wide and are checked right at the steps they imitate.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <spdlog/fmt/fmt.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

std::atomic<AtomicFile::Fault> gFault{AtomicFile::Fault::None};
std::atomic<int> gFaultHits{0};
// Tells apart the temporary files of one process, including writes to the same path from several
// threads.
std::atomic<unsigned> gTempCounter{0};

bool Inject(AtomicFile::Fault f) {
    if (gFault.load(std::memory_order_relaxed) != f) return false;
    gFaultHits.fetch_add(1, std::memory_order_relaxed);
    return true;
}

std::string ErrnoText(int e) { return std::strerror(e); }

std::string FolderOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    // A bare name such as "save.json" has no parent, and an empty path cannot be opened, so it
    // becomes the current folder.
    return parent.empty() ? std::string(".") : parent.string();
}

// write() until done; returns 0 or the errno.
int WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    std::size_t limit = bytes.size();
    int injected = 0;
    if (Inject(AtomicFile::Fault::Write)) injected = EIO;
    else if (Inject(AtomicFile::Fault::NoSpace)) injected = ENOSPC;
    // With 10 bytes and an injected fault, 5 are written and the loop ends normally; the return
    // below then reports the fault.
    if (injected) limit = bytes.size() / 2;  // part of it reaches the disk, then the failure
    while (done < limit) {
        // write() may take fewer bytes than asked, so the loop continues from where it stopped.
        ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(n);
    }
    return injected;
}

int FsyncFolder(const std::string& folder) {
    // A folder can only be opened for reading, and that is enough for fsync.
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return errno;
    int rc = ::fsync(dfd);
    // Saved now because close() may change errno.
    int e = rc == 0 ? 0 : errno;
    ::close(dfd);
    return e;
}

}  // namespace

const char* AtomicFile::StepName(Step step) {
    switch (step) {
        case Step::None: return "none";
        case Step::CreateTemp: return "create temporary file";
        case Step::Write: return "write";
        case Step::Sync: return "fsync";
        case Step::Verify: return "verify size";
        case Step::Close: return "close";
        case Step::Rename: return "rename";
        case Step::SyncFolder: return "fsync folder";
    }
    // Reached only by a value outside the enum. With no default label, compilers can warn when a
    // new step lacks its text.
    return "?";
}

AtomicFile::Result AtomicFile::WriteAtomic(const std::string& path, std::string_view bytes, Durability durability) {
    const bool durable = durability == Durability::PowerLoss;
    Result r;
    const std::string temp =
        fmt::format("{}.tmp-{}-{}", path, static_cast<long>(::getpid()), gTempCounter.fetch_add(1) + 1);
    int fd = -1;

    // Common exit for failures up to and including the rename. The errno arrives as an argument,
    // so the close and unlink here cannot disturb it; 0 means that no system call failed and
    // leaves the errno text out.
    auto fail = [&](Step step, int e, std::string what) {
        r.ok = false;
        r.failedStep = step;
        r.errnum = e;
        r.error = e ? fmt::format("{} failed ({}): {}", StepName(step), what, ErrnoText(e))
                    : fmt::format("{} failed ({})", StepName(step), what);
        if (fd >= 0) ::close(fd);
        // When creation failed, a file of that name is not ours to delete.
        if (step != Step::CreateTemp && ::unlink(temp.c_str()) != 0 && errno != ENOENT)
            r.error += fmt::format("; also could not remove the temporary file {}: {}", temp, ErrnoText(errno));
        return r;
    };

    if (Inject(Fault::CreateTemp)) return fail(Step::CreateTemp, EACCES, temp);
    // O_EXCL refuses a name that already exists instead of writing into another writer's file.
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(Step::CreateTemp, errno, temp);

    if (int e = WriteAll(fd, bytes)) return fail(Step::Write, e, temp);
    if (Inject(Fault::TruncateTemp) && ::ftruncate(fd, static_cast<off_t>(bytes.size() / 2)) != 0)
        return fail(Step::Write, errno, temp);

    if (durable && Inject(Fault::Sync)) return fail(Step::Sync, EIO, temp);
    // Has to come before the rename: otherwise a power loss could leave the new name in place
    // without its data.
    if (durable && ::fsync(fd) != 0) return fail(Step::Sync, errno, temp);

    // A file system that lost data without an error (or the truncation fault)
    // must not replace a good file.
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(Step::Verify, errno, temp);
    if (static_cast<std::uint64_t>(st.st_size) != bytes.size())
        return fail(Step::Verify, 0, fmt::format("{} has {} bytes, expected {}", temp, st.st_size, bytes.size()));

    int closeRc = ::close(fd);
    // Keeps fail() from closing the descriptor twice; by then the number could belong to a file
    // opened on another thread.
    fd = -1;
    if (closeRc != 0) return fail(Step::Close, errno, temp);

    if (Inject(Fault::Rename)) return fail(Step::Rename, EIO, temp + " -> " + path);
    // rename() swaps the file in one step, but only within one file system, hence the temporary
    // file in the same folder.
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(Step::Rename, errno, temp + " -> " + path);

    // From here the new contents are in place; only their durability is in doubt.
    int e = !durable ? 0 : Inject(Fault::SyncFolder) ? EIO : FsyncFolder(FolderOf(path));
    // Does not go through fail(): the temporary file no longer exists under its name, and the
    // caller must learn through replaced that the old contents are gone.
    if (e != 0) {
        r.ok = false;
        r.failedStep = Step::SyncFolder;
        r.errnum = e;
        r.replaced = true;
        r.error = fmt::format("{} failed ({}): {}; {} was replaced but may not survive a power loss",
                              StepName(Step::SyncFolder), FolderOf(path), ErrnoText(e), path);
        return r;
    }
    r.ok = true;
    return r;
}

bool AtomicFile::Sync(const std::string& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Holds the errno of open, else that of fsync, else 0, read before close() can change it.
    int e = fd < 0 ? errno : ::fsync(fd) != 0 ? errno : 0;
    if (fd >= 0) ::close(fd);
    if (e != 0 && error) *error = fmt::format("fsync failed ({}): {}", path, ErrnoText(e));
    return e == 0;
}

namespace {

// Removes "<name>.tmp-<pid>-<n>" files of `folder` whose <name> starts with
// `prefix` ("": any) and whose writer no longer runs.
int RemoveDeadTemporaries(const fs::path& folder, const std::string& prefix) {
    std::error_code ec;
    int removed = 0;
    // A folder that cannot be opened yields no entries, so the result is 0.
    for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Finds where ".tmp-" (5 characters) starts. The prefix "save.json.tmp-" has 14
        // characters, so mark is 9, and for "save.json.tmp-812-3" the rest is "812-3". Without a
        // prefix the last marker in the name counts. A mark of 0 means nothing stands before it,
        // so the file is left alone.
        const auto mark = prefix.empty() ? name.rfind(".tmp-") : name.rfind(prefix, 0) == 0 ? prefix.size() - 5 : std::string::npos;
        if (mark == std::string::npos || mark == 0) continue;
        // <pid>-<n>: a writer that still runs (another game process) keeps its file.
        const std::string rest = name.substr(mark + 5);
        const auto dash = rest.find('-');
        if (dash == std::string::npos || dash == 0) continue;
        long pid = 0;
        for (std::size_t i = 0; i < dash; ++i) {
            // A non-digit means the name does not follow the pattern, and the file stays.
            if (rest[i] < '0' || rest[i] > '9' || pid > 1'000'000'000) {
                pid = -1;
                break;
            }
            pid = pid * 10 + (rest[i] - '0');
        }
        // kill() reads 0 and negative values as process groups, not as one process.
        if (pid <= 0) continue;
        // Signal 0 only tests whether the process exists, and EPERM means it does but belongs to
        // another user. Our own pid counts as alive because another thread may be in the middle of
        // a write.
        const bool alive = pid == static_cast<long>(::getpid()) || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
        if (alive) continue;
        if (fs::remove(entry.path(), ec)) ++removed;
    }
    return removed;
}

}  // namespace

int AtomicFile::RemoveLeftovers(const std::string& path) {
    const fs::path target(path);
    // The full marker is part of the prefix, so leftovers of "save.json.bak" do not match
    // "save.json".
    return RemoveDeadTemporaries(target.parent_path(), target.filename().string() + ".tmp-");
}

int AtomicFile::RemoveLeftoversIn(const std::string& folder) { return RemoveDeadTemporaries(folder, {}); }

std::optional<std::string> AtomicFile::ReadFile(const std::string& path, std::string* error, int* errnum,
                                                std::uint64_t maxBytes) {
    auto fail = [&](int e) -> std::optional<std::string> {
        if (error) *error = fmt::format("cannot read {}: {}", path, ErrnoText(e));
        if (errnum) *errnum = e;
        return std::nullopt;
    };
    auto tooLarge = [&]() -> std::optional<std::string> {
        if (error) *error = fmt::format("cannot read {}: it holds more than {} bytes", path, maxBytes);
        if (errnum) *errnum = EFBIG;
        return std::nullopt;
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    std::string out;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        // A maxBytes of 0 means no cap. This check spares reading a file already known to be too
        // large.
        if (maxBytes && static_cast<std::uint64_t>(st.st_size) > maxBytes) {
            ::close(fd);
            return tooLarge();
        }
        out.reserve(static_cast<std::size_t>(st.st_size));
    }
    char buf[64 * 1024];
    for (;;) {
        // The size seen above may grow, and devices and pipes have none: the
        // cap holds on what is actually read.
        if (maxBytes && out.size() > maxBytes) {
            ::close(fd);
            return tooLarge();
        }
        // Asks for at most one byte beyond the cap, enough to notice an excess. With a cap of 10,
        // a file of exactly 10 bytes gets a last request for 1 byte that returns 0 and passes; an
        // 11th byte trips the check above.
        const std::size_t want =
            maxBytes ? static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buf, maxBytes + 1 - out.size())) : sizeof buf;
        ssize_t n = ::read(fd, buf, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            return fail(e);  // EISDIR for a folder, EIO, ...
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // Clears what an earlier call may have left. An empty file also ends here, as an empty string
    // rather than nullopt.
    if (error) error->clear();
    if (errnum) *errnum = 0;
    return out;
}

std::optional<std::string> AtomicFile::MoveAside(const std::string& path, const std::string& suffix, std::string* error) {
    for (int n = 1; n < 1000; ++n) {
        // With the suffix ".old", the names tried are "save.json.old", "save.json.old-2" and so on
        // up to "-999".
        std::string target = n == 1 ? path + suffix : fmt::format("{}{}-{}", path, suffix, n);
        struct stat st {};
        // lstat also sees a symbolic link whose target is gone, which rename() would otherwise
        // replace.
        if (::lstat(target.c_str(), &st) == 0) continue;  // taken: try the next counter
        if (Inject(Fault::MoveAside)) {
            if (error) *error = fmt::format("cannot rename {} to {}: {}", path, target, ErrnoText(EACCES));
            return std::nullopt;
        }
        if (::rename(path.c_str(), target.c_str()) != 0) {
            if (error) *error = fmt::format("cannot rename {} to {}: {}", path, target, ErrnoText(errno));
            return std::nullopt;
        }
        FsyncFolder(FolderOf(path));  // best effort: the rename is what matters
        return target;
    }
    if (error) *error = fmt::format("cannot rename {}: every name {}[-N] is taken", path, path + suffix);
    return std::nullopt;
}

AtomicFile::ScopedFaultForTests::ScopedFaultForTests(Fault fault) {
    // Reset before the fault is armed, so that no hit of the new fault is lost.
    gFaultHits.store(0);
    gFault.store(fault);
}

AtomicFile::ScopedFaultForTests::~ScopedFaultForTests() { gFault.store(Fault::None); }

int AtomicFile::ScopedFaultForTests::Hits() const { return gFaultHits.load(); }

}  // namespace platform
