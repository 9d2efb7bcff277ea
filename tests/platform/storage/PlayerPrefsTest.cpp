#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "StorageTestUtil.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PlayerPrefs.h"

using platform::AtomicFile;
using platform::LogCapture;
using platform::PlayerPrefs;
using namespace storage_test;

using PlayerPrefsTest = StorageTest;

TEST_F(PlayerPrefsTest, RoundTripAndTypes) {
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    EXPECT_EQ(PlayerPrefs::GetInt("level", 7), 7);
    EXPECT_TRUE(PlayerPrefs::SetInt("level", 12));
    EXPECT_TRUE(PlayerPrefs::SetInt("min", std::numeric_limits<int>::min()));
    EXPECT_TRUE(PlayerPrefs::SetFloat("volume", 0.1f));
    EXPECT_TRUE(PlayerPrefs::SetString("name", "Ada \xc3\xa9"));
    EXPECT_TRUE(PlayerPrefs::SetString("empty", ""));

    EXPECT_TRUE(PlayerPrefs::HasKey("level"));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada \xc3\xa9");
    EXPECT_EQ(PlayerPrefs::GetString("empty", "dflt"), "");

    // A getter of another type returns its default.
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("level", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("name", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("level", "dflt"), "dflt");

    // Setting another type replaces the key's type.
    PlayerPrefs::SetString("level", "twelve");
    EXPECT_EQ(PlayerPrefs::GetInt("level", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("level"), "twelve");

    PlayerPrefs::DeleteKey("level");
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    PlayerPrefs::DeleteKey("never-there");
}

TEST_F(PlayerPrefsTest, PersistsAcrossReload) {
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetFloat("third", 1.0f / 3.0f);
    PlayerPrefs::SetFloat("whole", 3.0f);
    PlayerPrefs::SetString("name", "Ada");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(tmp.path / platform::PlayerPrefs::kFileName));  // in the root, not elsewhere

    PlayerPrefs::SetInt("unsaved", 1);
    PlayerPrefs::Reload();  // drops the unsaved change, reads the file
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 3.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1);  // still a float after the round trip
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");

    // The file is a plain JSON object, floats in their short form.
    const auto doc = nlohmann::json::parse(ReadAll(PrefsPath()));
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc["level"], 3);
    EXPECT_EQ(doc["name"], "Ada");
    EXPECT_NE(ReadAll(PrefsPath()).find("\"volume\":0.75"), std::string::npos);
}

TEST_F(PlayerPrefsTest, DeleteAllPersists) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(PlayerPrefs::Flush());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(nlohmann::json::parse(ReadAll(PrefsPath())), nlohmann::json::object());
}

TEST_F(PlayerPrefsTest, SaveWritesNothingWhenNothingChanged) {
    EXPECT_TRUE(PlayerPrefs::Save());  // nothing set: no file at all
    EXPECT_FALSE(fs::exists(PrefsPath()));
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("f", 0.5f);
    ASSERT_TRUE(PlayerPrefs::Save());

    AtomicFile::ScopedFaultForTests fault(AtomicFile::Fault::Rename);  // any write would fail
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("a", 1);  // same values again
    PlayerPrefs::SetFloat("f", 0.5f);
    PlayerPrefs::DeleteKey("absent");
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(fault.Hits(), 0);
    PlayerPrefs::SetInt("a", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(fault.Hits(), 1);
}

TEST_F(PlayerPrefsTest, RefusesWhatJsonCannotHold) {
    LogCapture cap;
    EXPECT_FALSE(PlayerPrefs::SetFloat("f", std::nanf("")));
    EXPECT_FALSE(PlayerPrefs::SetFloat("f", std::numeric_limits<float>::infinity()));
    EXPECT_FALSE(PlayerPrefs::SetString("s", "bad \xff utf-8"));
    EXPECT_FALSE(PlayerPrefs::HasKey("f"));
    EXPECT_FALSE(PlayerPrefs::HasKey("s"));
    EXPECT_TRUE(cap.Contains("not valid UTF-8"));
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, HandEditedValuesOutOfRangeReadAsDefault) {
    WriteRaw(PrefsPath(), R"({"big": 4294967296, "neg": -4294967296, "huge": 1e300, "flag": true, "n": 5})");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("big", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("neg", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("huge", -1.0f), -1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("flag", -1), -1);
    EXPECT_TRUE(PlayerPrefs::HasKey("flag"));
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 5);
    // Keys of other types survive a save.
    PlayerPrefs::SetInt("n", 6);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(nlohmann::json::parse(ReadAll(PrefsPath()))["flag"], true);
}

TEST_F(PlayerPrefsTest, RootChangeReadsTheNewFolder) {
    PlayerPrefs::SetInt("where", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const fs::path other = tmp.path / "other";
    WriteRaw(other / PlayerPrefs::kFileName, R"({"where": 2})");
    platform::StorageFolder::SetRoot(other.string());
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 2);

    PlayerPrefs::SetInt("where", 3);  // unsaved, then the root moves back: dropped with a warning
    LogCapture cap;
    platform::StorageFolder::SetRoot(root.string());
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
    EXPECT_TRUE(cap.Contains("unsaved preference changes are dropped"));
}

TEST_F(PlayerPrefsTest, FullDiskKeepsOldFileAndChanges) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string before = ReadAll(PrefsPath());
    PlayerPrefs::SetInt("a", 2);
    {
        LogCapture cap;
        AtomicFile::ScopedFaultForTests fault(AtomicFile::Fault::NoSpace);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(cap.Contains("disk is full"));
        EXPECT_TRUE(cap.Contains(PrefsPath().string()));
    }
    EXPECT_EQ(ReadAll(PrefsPath()), before);
    EXPECT_TRUE(NamesWith(root, ".tmp-").empty());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);  // still in memory, still to be saved
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

TEST_F(PlayerPrefsTest, DamagedFileMovedAsideAndReplacedOnSave) {
    WriteRaw(PrefsPath(), "{\"a\": 1,");  // cut short
    LogCapture cap;
    PlayerPrefs::Reload();
    EXPECT_TRUE(cap.Contains("preferences file"));
    EXPECT_TRUE(cap.Contains("is damaged"));
    EXPECT_TRUE(cap.Contains("moved aside"));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    const auto damaged = NamesWith(root, "prefs.json.damaged-");
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(ReadAll(root / damaged[0]), "{\"a\": 1,");
    EXPECT_FALSE(fs::exists(PrefsPath()));

    PlayerPrefs::SetInt("b", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(nlohmann::json::parse(ReadAll(PrefsPath())), nlohmann::json({{"b", 2}}));
    EXPECT_EQ(ReadAll(root / damaged[0]), "{\"a\": 1,");
}

TEST_F(PlayerPrefsTest, DamagedFileThatCannotBeMovedIsNeverOverwritten) {
    WriteRaw(PrefsPath(), "[1, 2, 3]");  // JSON, but not an object
    {
        AtomicFile::ScopedFaultForTests fault(AtomicFile::Fault::MoveAside);
        LogCapture cap;
        PlayerPrefs::Reload();
        EXPECT_TRUE(cap.Contains("not an object"));
        EXPECT_TRUE(cap.Contains("could not be moved aside"));
        PlayerPrefs::SetInt("b", 2);  // works in memory
        EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(cap.Contains("refused"));
        EXPECT_EQ(ReadAll(PrefsPath()), "[1, 2, 3]");
    }
    // Once the file can be moved aside, the next Save goes through.
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(NamesWith(root, "prefs.json.damaged-").size(), 1u);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);
}
