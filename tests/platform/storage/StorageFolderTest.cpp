/*
 * Checks how the storage root is chosen and turned into an absolute path, and when its folder is
 * created. The default root depends on environment variables, so tests replace them through a
 * scoped guard that restores them at the end of the block. The root is shared by the whole
 * process, which is why each test that needs one sets it first.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "StorageTestUtil.h"
#include "platform/storage/StorageFolder.h"

using platform::StorageFolder;
using namespace storage_test;

namespace {

// Sets (or unsets, with nullopt) an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is copied before setenv runs, because the pointer from getenv may no longer be
    // valid once the variable changes.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty old_ means the variable did not exist. It is then unset again, since a variable
        // set to "" is not the same as an absent one.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Holds the pointer and no copy, so the name must outlive the object. String literals do.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(StorageFolder, DefaultRootUsesXdgDataHome) {
    ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
    EXPECT_EQ(StorageFolder::DefaultRoot(), "/srv/data/trick-levels");
}

TEST(StorageFolder, DefaultRootFallsBackToHome) {
    // Declared outside the inner blocks so that it covers both cases, while XDG_DATA_HOME changes
    // between them.
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(StorageFolder::DefaultRoot(), "/home/player/.local/share/trick-levels");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/is/invalid");  // the XDG spec says: ignore it
        EXPECT_EQ(StorageFolder::DefaultRoot(), "/home/player/.local/share/trick-levels");
    }
}

TEST(StorageFolder, SetRootIsAbsoluteAndBumpsGeneration) {
    TempDir tmp;
    // Only a difference in the generation is checked, not a particular step.
    const auto before = StorageFolder::Generation();
    // "a/../b" must come out as "b" although neither folder exists.
    StorageFolder::SetRoot((tmp.path / "a" / ".." / "b").string());
    EXPECT_NE(StorageFolder::Generation(), before);
    EXPECT_EQ(StorageFolder::Root(), (tmp.path / "b").string());
    EXPECT_EQ(StorageFolder::PathFor("x.json"), (tmp.path / "b" / "x.json").string());

    const std::string cwd = fs::current_path().string();
    StorageFolder::SetRoot("relative-root");
    EXPECT_EQ(StorageFolder::Root(), (fs::path(cwd) / "relative-root").string());

    ScopedEnv xdg("XDG_DATA_HOME", (tmp.path / "xdg").string());
    StorageFolder::SetRoot("");  // back to the default
    EXPECT_EQ(StorageFolder::Root(), (tmp.path / "xdg" / "trick-levels").string());
    EXPECT_FALSE(fs::exists(tmp.path / "xdg"));  // reading the root does not create it
}

TEST(StorageFolder, EnsureExistsCreatesTheFolder) {
    TempDir tmp;
    StorageFolder::SetRoot((tmp.path / "deep" / "er").string());
    std::string error;
    EXPECT_TRUE(StorageFolder::EnsureExists(&error)) << error;
    EXPECT_TRUE(fs::is_directory(tmp.path / "deep" / "er"));
    EXPECT_TRUE(StorageFolder::EnsureExists());  // already there

    WriteRaw(tmp.path / "file", "x");
    // Creating a folder below a plain file fails for every user, even root, for whom a test based
    // on permissions would not.
    StorageFolder::SetRoot((tmp.path / "file" / "sub").string());  // under a plain file
    EXPECT_FALSE(StorageFolder::EnsureExists(&error));
    EXPECT_NE(error.find("cannot create storage folder"), std::string::npos) << error;
}
