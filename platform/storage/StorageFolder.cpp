#include "platform/storage/StorageFolder.h"
#include "platform/storage/StorageWriter.h"

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr const char* kAppFolder = "trick-levels";

struct State {
    std::mutex mutex;
    std::optional<std::string> root;  // nullopt: the default, not yet computed
    std::atomic<std::uint64_t> generation{1};
    std::atomic<bool> throwaway{false};
};

State& S() {
    static State s;
    return s;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd pw{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr && found->pw_dir != nullptr &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

std::string MakeAbsolute(const std::string& path) {
    std::error_code ec;
    fs::path abs = fs::absolute(path, ec);
    if (ec) return path;
    return abs.lexically_normal().string();
}

}  // namespace

void StorageFolder::SetRoot(const std::string& path) {
    // Background saves go to the folder they were asked for before it changes.
    storage_detail::StorageWriter::Flush();
    State& s = S();
    std::lock_guard lock(s.mutex);
    if (path.empty())
        s.root.reset();
    else
        s.root = MakeAbsolute(path);
    s.throwaway.store(false, std::memory_order_release);
    s.generation.fetch_add(1, std::memory_order_acq_rel);
}

void StorageFolder::SetThrowaway(bool throwaway) { S().throwaway.store(throwaway, std::memory_order_release); }

bool StorageFolder::throwaway() { return S().throwaway.load(std::memory_order_acquire); }

std::string StorageFolder::DefaultRoot() {
    // XDG Base Directory spec: a relative XDG_DATA_HOME is invalid and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return (fs::path(xdg) / kAppFolder).lexically_normal().string();
    std::string home = HomeFolder();
    if (!home.empty()) return (fs::path(home) / ".local" / "share" / kAppFolder).lexically_normal().string();
    // No home at all (a stripped-down service account): next to the current folder.
    return MakeAbsolute(kAppFolder);
}

std::string StorageFolder::Root() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // The default is computed once, so a later change of the environment
    // cannot move the folder behind the caches' back.
    if (!s.root) s.root = DefaultRoot();
    return *s.root;
}

std::string StorageFolder::PathFor(std::string_view name) { return (fs::path(Root()) / fs::path(name)).string(); }

bool StorageFolder::EnsureExists(std::string* error) {
    const std::string root = Root();
    std::error_code ec;
    fs::create_directories(root, ec);
    if (!ec && fs::is_directory(root, ec)) return true;
    if (error) *error = "cannot create storage folder " + root + ": " + (ec ? ec.message() : "not a folder");
    return false;
}

std::uint64_t StorageFolder::Generation() { return S().generation.load(std::memory_order_acquire); }

}  // namespace platform
