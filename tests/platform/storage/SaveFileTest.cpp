/*
 * Saves keyed JSON values to real files under a temporary root, then judges each call by its
 * return value, by a later Load and by the raw bytes on disk. Loads can be answered from a cache,
 * so a test calls ClearCache first when it has to prove what the file holds. Failures come from
 * scoped faults that make one step of the atomic write fail, while a log capture collects the
 * messages. The fixture gives each test its own root folder, which does not exist until something
 * is written there.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "StorageTestUtil.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/StorageFolder.h"

using nlohmann::json;
using platform::AtomicFile;
using platform::LogCapture;
using platform::SaveFile;
using namespace storage_test;

using SaveFileTest = StorageTest;

// The record mixes an array, a fraction, a string, a boolean and a null, so a kind of value that
// is lost or converted on the way to disk breaks the comparison after ClearCache.
TEST_F(SaveFileTest, RoundTripAcrossAFreshCache) {
    const json record = {{"stars", {1, 0, 3}}, {"best", 12.5}, {"name", "Ada"}, {"done", true}, {"none", nullptr}};
    EXPECT_FALSE(SaveFile::FileExists());
    // A missing key gives nullopt rather than a JSON null. The two must stay distinct because null
    // is itself a storable value, as the "none" member shows.
    EXPECT_EQ(SaveFile::Load("level-1"), std::nullopt);
    EXPECT_FALSE(fs::exists(root));  // reading creates nothing

    ASSERT_TRUE(SaveFile::Save("level-1", record));
    ASSERT_TRUE(SaveFile::Save("coins", 250));
    ASSERT_TRUE(SaveFile::Save("motto", "\xe2\x9c\x93 ok"));
    EXPECT_TRUE(SaveFile::FileExists());
    EXPECT_TRUE(fs::is_regular_file(SavePath()));

    SaveFile::ClearCache();  // from disk again
    EXPECT_EQ(SaveFile::Load("level-1"), record);
    EXPECT_EQ(SaveFile::Load("coins"), json(250));
    EXPECT_EQ(SaveFile::Load("motto"), json("\xe2\x9c\x93 ok"));
    EXPECT_TRUE(SaveFile::KeyExists("coins"));
    EXPECT_FALSE(SaveFile::KeyExists("gems"));

    ASSERT_TRUE(SaveFile::Save("coins", 300));  // overwrite
    ASSERT_TRUE(SaveFile::DeleteKey("motto"));
    // Success means the key is absent afterwards, not that something was removed, so deleting an
    // unknown key returns true.
    EXPECT_TRUE(SaveFile::DeleteKey("never-there"));
    SaveFile::ClearCache();
    EXPECT_EQ(SaveFile::Load("coins"), json(300));
    EXPECT_FALSE(SaveFile::KeyExists("motto"));
    // Three keys were saved, "coins" was replaced in place and "motto" was deleted, which leaves
    // "level-1" and "coins". Parsing the file directly keeps the cache out of the count.
    EXPECT_EQ(json::parse(ReadAll(SavePath())).size(), 2u);
}

// The same key "k" gets a different value in each file, so any mix-up between files, in the cache
// or on disk, shows up as a wrong number.
TEST_F(SaveFileTest, NamedFilesAreSeparate) {
    ASSERT_TRUE(SaveFile::Save("k", 1));
    ASSERT_TRUE(SaveFile::Save("k", 2, "slot1.json"));
    ASSERT_TRUE(SaveFile::Save("k", 3, "slots/2.json"));  // subfolders are created
    // The "." parts are dropped: this lands in slots/3.json and is loaded below under that plain
    // name. Both spellings must lead to the same file.
    ASSERT_TRUE(SaveFile::Save("k", 4, "./slots/./3.json"));
    EXPECT_TRUE(fs::is_regular_file(root / "slot1.json"));
    EXPECT_TRUE(fs::is_regular_file(root / "slots" / "2.json"));
    EXPECT_TRUE(fs::is_regular_file(root / "slots" / "3.json"));

    SaveFile::ClearCache();
    EXPECT_EQ(SaveFile::Load("k"), json(1));
    EXPECT_EQ(SaveFile::Load("k", "slot1.json"), json(2));
    EXPECT_EQ(SaveFile::Load("k", "slots/2.json"), json(3));
    EXPECT_EQ(SaveFile::Load("k", "slots/3.json"), json(4));

    EXPECT_TRUE(SaveFile::DeleteFile("slot1.json"));
    EXPECT_FALSE(SaveFile::FileExists("slot1.json"));
    EXPECT_EQ(SaveFile::Load("k", "slot1.json"), std::nullopt);  // the cache went with it
    EXPECT_TRUE(SaveFile::DeleteFile("slot1.json"));             // already gone: fine
    // Deleting one file must leave the cached and stored values of the others alone.
    EXPECT_EQ(SaveFile::Load("k"), json(1));
}

// Every operation has to refuse these names, the read-only ones included. DeleteKey and DeleteFile
// return true for something that is merely absent, so their false here tells a refused name from a
// missing file.
TEST_F(SaveFileTest, NamesThatLeaveTheFolderAreRefused) {
    // The names cover an empty name, an absolute path, climbing out directly or through a
    // subfolder, names that denote a folder, a file that belongs to another store, and an embedded
    // NUL. The last needs the explicit length 8, since a string built from the bare literal would
    // stop at the NUL and become just "a".
    const std::string names[] = {
        "",
        "/tmp/evil.json",
        "../evil.json",
        "slots/../../evil.json",
        "..",
        "slots/",
        ".",
        "prefs.json",  // PlayerPrefs' file
        std::string("a\0b.json", 8),
    };
    for (const auto& name : names) {
        SCOPED_TRACE("name \"" + name + "\"");
        // A new capture for each name keeps a message logged for an earlier name from satisfying
        // the check below.
        LogCapture cap;
        EXPECT_FALSE(SaveFile::Save("k", 1, name));
        EXPECT_EQ(SaveFile::Load("k", name), std::nullopt);
        EXPECT_FALSE(SaveFile::KeyExists("k", name));
        EXPECT_FALSE(SaveFile::DeleteKey("k", name));
        EXPECT_FALSE(SaveFile::FileExists(name));
        EXPECT_FALSE(SaveFile::DeleteFile(name));
        EXPECT_TRUE(cap.Contains("refused the file name"));
    }
    // Seen from root, both "../evil.json" and "slots/../../evil.json" resolve to this path, which
    // is why the fixture places root one level below the temporary folder.
    EXPECT_FALSE(fs::exists(tmp.path / "evil.json"));
    EXPECT_FALSE(fs::exists(root));  // nothing was written anywhere
}

// A Save interrupted at each step keeps the old file whole, leaves no temporary
// file, logs once, and keeps the cache in step with the disk.
TEST_F(SaveFileTest, InterruptedSaveKeepsOldContents) {
    // Pairs the step that is made to fail with the text that must appear in the log for it.
    struct Case { AtomicFile::Fault fault; const char* logged; };
    const Case cases[] = {
        {AtomicFile::Fault::CreateTemp, "create temporary file failed"},
        {AtomicFile::Fault::Write, "write failed"},
        {AtomicFile::Fault::TruncateTemp, "verify size failed"},
        {AtomicFile::Fault::Sync, "fsync failed"},
        {AtomicFile::Fault::Rename, "rename failed"},
        {AtomicFile::Fault::NoSpace, "The disk is full"},  // ENOSPC
    };
    ASSERT_TRUE(SaveFile::Save("coins", 100));
    ASSERT_TRUE(SaveFile::Save("name", std::string(5000, 'n')));  // long enough that half a write is visible
    // Reference copy of the file's bytes. Each round compares against it, so even a rewrite with
    // equal values but different formatting would fail.
    const std::string before = ReadAll(SavePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        LogCapture cap;
        {
            // The fault is armed only inside this block. The checks that follow run with normal
            // file access, and the next round can arm its own fault.
            AtomicFile::ScopedFaultForTests fault(c.fault);
            EXPECT_FALSE(SaveFile::Save("coins", 999));
            EXPECT_FALSE(SaveFile::DeleteKey("name"));
            // Both the Save and the DeleteKey reached the failing step once. Without this count, a
            // call that failed earlier for some other reason would pass unnoticed.
            EXPECT_EQ(fault.Hits(), 2);
        }
        EXPECT_TRUE(cap.Contains(c.logged)) << cap.All();
        EXPECT_TRUE(cap.Contains("The previous file is unchanged"));
        const std::string all = cap.All();  // once per failed call
        // Each message ends in one newline, so two failed calls must give exactly two lines: a
        // failure may not be reported again by an outer layer.
        EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 2) << all;
        EXPECT_EQ(ReadAll(SavePath()), before);
        EXPECT_TRUE(NamesWith(root, ".tmp-").empty());
        EXPECT_EQ(SaveFile::Load("coins"), json(100));  // the cache did not take the failed value
        // The failed DeleteKey must not have dropped the key from the cache either.
        EXPECT_TRUE(SaveFile::KeyExists("name"));
        SaveFile::ClearCache();
        EXPECT_EQ(SaveFile::Load("coins"), json(100));
    }
    // With no fault armed the next save goes through, so earlier failures leave no lasting refusal
    // behind.
    ASSERT_TRUE(SaveFile::Save("coins", 101));
    SaveFile::ClearCache();
    EXPECT_EQ(SaveFile::Load("coins"), json(101));
}

// When syncing the folder fails, the new contents are already in place under the final name.
// Returning false would make the caller believe the old value 1 is still stored, so the call
// succeeds and only logs a warning.
TEST_F(SaveFileTest, FolderSyncFailureStillCountsAsSaved) {
    ASSERT_TRUE(SaveFile::Save("coins", 1));
    LogCapture cap;
    AtomicFile::ScopedFaultForTests fault(AtomicFile::Fault::SyncFolder);
    EXPECT_TRUE(SaveFile::Save("coins", 2));
    EXPECT_TRUE(cap.Contains("may not survive a power loss"));
    SaveFile::ClearCache();
    EXPECT_EQ(SaveFile::Load("coins"), json(2));
}

TEST_F(SaveFileTest, ThrowawayFolderSkipsOnlyThePowerLossWaits) {
    // A replay's own folder: no fsync (a failing one is never reached), still
    // written through a temporary file; a new root is a real folder again.
    platform::StorageFolder::SetThrowaway(true);
    {
        // This fault would make Save fail if the sync step were reached, so the true result proves
        // that the step is skipped.
        AtomicFile::ScopedFaultForTests fault(AtomicFile::Fault::Sync);
        EXPECT_TRUE(SaveFile::Save("coins", 3));
    }
    {
        // A failing rename still fails the save, which shows that the replacement by rename is
        // kept in this mode. The value on disk therefore stays 3.
        AtomicFile::ScopedFaultForTests fault(AtomicFile::Fault::Rename);
        EXPECT_FALSE(SaveFile::Save("coins", 4));
    }
    SaveFile::ClearCache();
    EXPECT_EQ(SaveFile::Load("coins"), json(3));
    // Setting the root clears the throwaway flag, even though the path is the same as before. The
    // sync fault below then makes Save fail again.
    platform::StorageFolder::SetRoot(root.string());
    EXPECT_FALSE(platform::StorageFolder::throwaway());
    AtomicFile::ScopedFaultForTests fault(AtomicFile::Fault::Sync);
    EXPECT_FALSE(SaveFile::Save("coins", 5));
}

// The byte 0xff cannot occur in UTF-8, so the document cannot be serialized. The refused value
// must reach neither the cache nor the file, where the earlier key "a" stays alone.
TEST_F(SaveFileTest, ValueThatIsNotUtf8IsRefused) {
    ASSERT_TRUE(SaveFile::Save("a", 1));
    LogCapture cap;
    EXPECT_FALSE(SaveFile::Save("b", "bad \xff"));
    EXPECT_TRUE(cap.Contains("cannot be written as JSON"));
    EXPECT_FALSE(SaveFile::KeyExists("b"));
    EXPECT_EQ(json::parse(ReadAll(SavePath())), json({{"a", 1}}));
}

TEST_F(SaveFileTest, DamagedFileMovedAsideReadsEmptyThenFreshFile) {
    const std::string damagedContents[] = {
        "garbage",
        "",                           // empty file
        "{\"coins\": 5",              // cut short
        "[1, 2]",                     // not an object
        "\"text\"",
        "{\"coins\": \"\xff\xfe\"}",  // not UTF-8
        "{} {}",                      // trailing data
    };
    for (const auto& bytes : damagedContents) {
        SCOPED_TRACE("contents \"" + bytes + "\"");
        // A fresh folder for each sample keeps the count of damaged files at one and leaves no
        // cached state from the round before.
        TempDir dir;
        platform::StorageFolder::SetRoot(dir.path.string());
        const fs::path path = dir.path / SaveFile::kDefaultFile;
        // The bytes are written before the first Load under this root, because it is the first
        // read that detects the damage.
        WriteRaw(path, bytes);

        LogCapture cap;
        EXPECT_EQ(SaveFile::Load("coins"), std::nullopt);
        EXPECT_TRUE(cap.Contains("the save file " + path.string() + " is damaged")) << cap.All();
        EXPECT_TRUE(cap.Contains("moved aside as"));
        EXPECT_TRUE(cap.Contains("move it back"));
        // After the move nothing is left under the original name, so the store counts as empty and
        // not as broken.
        EXPECT_FALSE(SaveFile::FileExists());
        const auto damaged = NamesWith(dir.path, "SaveFile.json.damaged-");
        ASSERT_EQ(damaged.size(), 1u);
        // Only the length is compared, 37 characters, because the digits in the name differ from
        // run to run.
        EXPECT_EQ(damaged[0].size(), std::string("SaveFile.json.damaged-20260101-120000").size()) << damaged[0];
        EXPECT_EQ(ReadAll(dir.path / damaged[0]), bytes);

        ASSERT_TRUE(SaveFile::Save("coins", 7));
        EXPECT_EQ(json::parse(ReadAll(path)), json({{"coins", 7}}));
        EXPECT_EQ(ReadAll(dir.path / damaged[0]), bytes);  // the damaged copy stays
        SaveFile::ClearCache();
        EXPECT_EQ(SaveFile::Load("coins"), json(7));
    }
}

TEST_F(SaveFileTest, UnreadableFileIsMovedAside) {
    // A folder cannot be read as a file, whatever the user's permissions, so this forces a read
    // error without touching access rights. Moving it aside also frees the name for the Save
    // below.
    fs::create_directories(SavePath());  // a folder where the file should be
    LogCapture cap;
    EXPECT_FALSE(SaveFile::KeyExists("coins"));
    EXPECT_TRUE(cap.Contains("cannot read"));
    EXPECT_EQ(NamesWith(root, "SaveFile.json.damaged-").size(), 1u);
    ASSERT_TRUE(SaveFile::Save("coins", 1));
    EXPECT_TRUE(fs::is_regular_file(SavePath()));
}

// While the damaged file still sits under its own name, writing would destroy the only copy of the
// player's data. Save and DeleteKey must refuse until the move succeeds.
TEST_F(SaveFileTest, DamagedFileThatCannotBeMovedIsNeverOverwritten) {
    WriteRaw(SavePath(), "not json");
    {
        AtomicFile::ScopedFaultForTests fault(AtomicFile::Fault::MoveAside);
        LogCapture cap;
        EXPECT_EQ(SaveFile::Load("coins"), std::nullopt);
        EXPECT_TRUE(cap.Contains("could not be moved aside"));
        EXPECT_FALSE(SaveFile::Save("coins", 1));
        EXPECT_FALSE(SaveFile::DeleteKey("coins"));
        EXPECT_TRUE(cap.Contains("saving to the save file is refused"));
        EXPECT_EQ(ReadAll(SavePath()), "not json");
        EXPECT_TRUE(NamesWith(root, ".damaged-").empty());
    }
    // No ClearCache is needed here: the refusal is not permanent, and the next Save tries the move
    // again by itself.
    ASSERT_TRUE(SaveFile::Save("coins", 1));  // moved aside now, then written
    EXPECT_EQ(NamesWith(root, "SaveFile.json.damaged-").size(), 1u);
    EXPECT_EQ(json::parse(ReadAll(SavePath())), json({{"coins", 1}}));
}

// The cache belongs to one root. If it survived SetRoot, the Load under the new root would return
// "first", and saving there could carry over values from the old one.
TEST_F(SaveFileTest, RootChangeInvalidatesTheCache) {
    ASSERT_TRUE(SaveFile::Save("where", "first"));
    const fs::path other = tmp.path / "other";
    platform::StorageFolder::SetRoot(other.string());
    EXPECT_EQ(SaveFile::Load("where"), std::nullopt);
    ASSERT_TRUE(SaveFile::Save("where", "second"));
    platform::StorageFolder::SetRoot(root.string());
    EXPECT_EQ(SaveFile::Load("where"), json("first"));
    EXPECT_EQ(json::parse(ReadAll(other / SaveFile::kDefaultFile))["where"], "second");
}

// Temporary files of saves cut off by a kill go at the next start; a writer
// that still runs (our own process, another game) keeps its file.
TEST_F(SaveFileTest, LeftoverTemporaryFilesOfKilledSavesAreRemovedAtTheNextStart) {
    ASSERT_TRUE(SaveFile::Save("record", 1));
    const fs::path file = fs::path(platform::StorageFolder::Root()) / SaveFile::kDefaultFile;
    pid_t gone = fork();
    // The child leaves through _exit, so it runs none of the test program's exit handlers or
    // destructors and cannot delete the parent's temporary folder.
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    // Reaping the child is what makes its process id vanish. Until then it would remain as a
    // zombie, which still counts as an existing process.
    waitpid(gone, nullptr, 0);
    // The three names differ in the part after ".tmp-": the id of an ended process, the id of this
    // running one, and text that is no id at all. Only the first may be removed, since for the
    // last no owner can be determined.
    const std::string stale = file.string() + ".tmp-" + std::to_string(gone) + "-1";
    const std::string live = file.string() + ".tmp-" + std::to_string(getpid()) + "-99";
    const std::string other = file.string() + ".tmp-notapid-1";
    for (const auto& p : {stale, live, other}) WriteRaw(p, std::string(1000, 'x'));
    // Clearing the cache stands for the restart: the Load that follows goes to disk, and the
    // leftovers are gone once it returns.
    SaveFile::ClearCache();
    EXPECT_EQ(SaveFile::Load("record"), nlohmann::json(1));
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(other));
    fs::remove(live);
    fs::remove(other);
}
