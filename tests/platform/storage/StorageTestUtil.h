#pragma once
// Shared by the storage tests: a fresh storage root per test, raw file access.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/StorageFolder.h"

namespace storage_test {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "tl-storage-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteRaw(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// File names in a folder whose name contains part.
inline std::vector<std::string> NamesWith(const fs::path& folder, const std::string& part) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path().filename().string());
    return out;
}

/// Points the stored preferences and the save file at `folder` while it
/// lives, then back at the default root: a test never touches the user's
/// real folder, nor sees what another test stored.
class StorageRoot {
public:
    explicit StorageRoot(const fs::path& folder) { PointAt(folder.string()); }
    ~StorageRoot() { PointAt(""); }
    StorageRoot(const StorageRoot&) = delete;
    StorageRoot& operator=(const StorageRoot&) = delete;

    /// A restart as the stored values see it: both stores read from disk again.
    static void Reload() {
        platform::SaveFile::ClearCache();
        platform::PlayerPrefs::Reload();
    }

private:
    static void PointAt(const std::string& root) {
        platform::StorageFolder::SetRoot(root);
        Reload();
    }
};

/// Every storage test runs against a fresh root <tmp>/root (the test folder's
/// parent <tmp> catches anything that escapes).
class StorageTest : public ::testing::Test {
protected:
    fs::path SavePath(const std::string& name = platform::SaveFile::kDefaultFile) const { return root / name; }
    fs::path PrefsPath() const { return root / platform::PlayerPrefs::kFileName; }

    TempDir tmp;
    fs::path root = tmp.path / "root";
    StorageRoot storage{root};
};

}  // namespace storage_test
