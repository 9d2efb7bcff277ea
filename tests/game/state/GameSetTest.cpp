/*
 * Tests GameSet in two groups. The plain tests call its helpers for clock texts, angles, digests,
 * identifiers and shuffling. The fixture tests follow the player's record: SetGameConfig reads it
 * from the save file or makes a new one, changes to userData reach the file at the end of a frame,
 * and a restart must bring them back. They also cover the ways this can go wrong, such as a
 * cut-off file, a value of the wrong type, a missing configuration or a write that fails.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <cctype>
#include <set>

#include "FrameSlots.h"
#include "game/state/GameSet.h"
#include "platform/console/DebugConsole.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineFixture.h"
#include "platform/net/TempDir.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/StorageFolder.h"

using game::GameSet;
using game::UserData;
using platform::PlayerPrefs;
namespace fs = std::filesystem;

TEST(GameSetUtilities, DealTimeWritesShortAndLongClockTexts) {
    // The hour field appears from 3600 seconds on. Hours are not wrapped into days: 360000 / 3600
    // gives 100, printed with three digits; 36610 is 10 h, 10 min and 10 s.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "00:00"},       {59, "00:59"},          {61, "01:01"},          {3599, "59:59"},
        {3600, "01:00:00"}, {36610, "10:10:10"},    {360000, "100:00:00"},
    };
    for (auto [t, text] : cases) EXPECT_EQ(GameSet::instance().DealTime(t), text) << t;
}

TEST(GameSetUtilities, CheckAngleFoldsOnceAbove180) {
    // Only values above 180 lose 360, and only once: 190 becomes -170, while 540 becomes 180 and
    // stops. 180 itself and -190 come back unchanged.
    const std::pair<float, float> cases[] = {{190, -170}, {180, 180}, {540, 180}, {-190, -190}, {360, 0}, {0, 0}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(GameSet::instance().CheckAngle(in), out) << in;
}

TEST(GameSetUtilities, TimeDigestAndIdentifiers) {
    EXPECT_EQ(GameSet::UnixSeconds(std::chrono::system_clock::time_point{}), 0);
    // Part seconds are cut off, not rounded: 1999 ms counts as 1.
    EXPECT_EQ(GameSet::UnixSeconds(std::chrono::system_clock::time_point{std::chrono::milliseconds(1999)}), 1);
    auto now = GameSet::instance().GetNowTimeS();
    EXPECT_NEAR(static_cast<double>(now), static_cast<double>(std::time(nullptr)), 2.0);

    GameSet& g = GameSet::instance();
    EXPECT_EQ(g.GetMD5String(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(g.GetMD5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // One '?' per character outside ASCII, however many bytes it takes.
    EXPECT_EQ(g.GetMD5String("a\xC3\xA9" "b\xE6\x95\xB0\xF0\x9F\x98\x80"), g.GetMD5String("a?b??"));
    // A byte that cannot start a UTF-8 character also counts as a single '?'.
    EXPECT_EQ(g.GetMD5String("\xFF"), g.GetMD5String("?"));
    EXPECT_EQ(g.GetMachineID().size(), 32u);
    EXPECT_EQ(g.GetMachineID(), g.GetMachineID());

    std::string a = g.GetID();
    ASSERT_EQ(a.size(), 36u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Dashes stand at 8, 13, 18 and 23, which splits the 36 characters into groups of 8, 4, 4,
        // 4 and 12 lower-case hex digits.
        if (i == 8 || i == 13 || i == 18 || i == 23) EXPECT_EQ(a[i], '-') << a;
        else EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(a[i])) && !std::isupper(static_cast<unsigned char>(a[i]))) << a;
    }
    EXPECT_NE(a, g.GetID());
}

TEST(GameSetUtilities, RandomSortListShufflesACopy) {
    GameSet& g = GameSet::instance();
    EXPECT_TRUE(g.RandomSortList(std::vector<int>{}).empty());
    EXPECT_EQ(g.RandomSortList(std::vector<int>{7}), std::vector<int>{7});
    std::vector<int> list{1, 2, 2, 3, 3, 3};
    auto out = g.RandomSortList(list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 2, 3, 3, 3}));
    std::sort(out.begin(), out.end());
    EXPECT_EQ(out, list);  // every element kept, duplicates too
    std::set<std::vector<int>> orders;
    // Four different values have 24 orders, so 50 fair shuffles that all agree are practically
    // impossible.
    for (int i = 0; i < 50; ++i) orders.insert(g.RandomSortList(std::vector<int>{1, 2, 3, 4}));
    EXPECT_GT(orders.size(), 1u);
}

namespace {

/// A fresh GameSet with its save folder and data folder in a temporary place;
/// "restarting" drops the GameSet and the save file's cache, as a new process would.
class GameSetConfigTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The saves expected at the end of a frame come from this step; Frames alone would not
        // write the record without it.
        testsupport::InstallWith(platform::SystemSlot::Save, GameSet::MakeSaveSystem());
        platform::StorageFolder::SetRoot(tmp / "save");
        platform::Application::set_dataPath(tmp / "data");
        WriteMatter(false);
        platform::DebugConsole::Reset();
        Restart();
    }
    void TearDown() override {
        // The GameSet and the cache go while the folders still point to the temporary place, so
        // neither carries a test's record into the default folder.
        GameSet::DestroyInstance();
        platform::SaveFile::ClearCache();
        platform::StorageFolder::SetRoot("");
        platform::Application::set_dataPath("data");
        platform::DebugConsole::Reset();
        EngineTest::TearDown();
    }
    void WriteMatter(bool debug) {
        fs::create_directories(tmp.Path() / "data/builtin");
        std::ofstream(tmp / "data/builtin/Matter.json")
            << nlohmann::json{{"isDebug", debug}, {"AllMapName", {"Level01", "Level02"}}}.dump();
    }
    void Restart() {
        GameSet::DestroyInstance();
        platform::SaveFile::ClearCache();
        // Clears the frame rate, so the 60 seen after SetGameConfig must have been set by it.
        platform::Application::set_targetFrameRate(-1);
    }
    std::optional<UserData> Stored() {
        // Without dropping the cache first, Load could answer from memory and a missing write
        // would go unnoticed. The result is empty when the key has no value or FromJson refuses
        // it.
        platform::SaveFile::ClearCache();
        auto j = platform::SaveFile::Load(GameSet::kSaveKey);
        return j ? UserData::FromJson(*j) : std::nullopt;
    }
    std::vector<std::string> FilesInSaveFolder() {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(tmp.Path() / "save")) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    testing_support::TempDir tmp;
};

}  // namespace

TEST_F(GameSetConfigTest, FirstStartMakesAndSavesANewRecord) {
    GameSet& g = GameSet::instance();
    platform::LogCapture log;
    EXPECT_TRUE(g.SetGameConfig());
    EXPECT_TRUE(g.configured);
    EXPECT_EQ(platform::Application::targetFrameRate(), 60);
    ASSERT_TRUE(g.matter);
    EXPECT_EQ(g.matter->AllMapName.size(), 2u);
    EXPECT_TRUE(log.Contains(GameSet::kNewRecordLog));
    EXPECT_FALSE(platform::DebugConsole::isRunning());
    EXPECT_EQ(g.userData, UserData{});
    // Saved by SetGameConfig itself, as no frame has run yet.
    EXPECT_EQ(Stored(), UserData{});
}

TEST_F(GameSetConfigTest, LaterStartReadsTheRecordBack) {
    GameSet::instance().SetGameConfig();
    GameSet::instance().userData.levelIndex = 5;
    GameSet::instance().userData.setData.vibrationOn = false;
    ASSERT_TRUE(GameSet::instance().SaveUserData());
    Restart();

    platform::LogCapture log;
    GameSet& g = GameSet::instance();
    EXPECT_EQ(g.userData, UserData{});  // before configuration: the constructor's record
    EXPECT_TRUE(g.SetGameConfig());
    EXPECT_TRUE(log.Contains(GameSet::kFoundRecordLog));
    EXPECT_EQ(g.userData.levelIndex, 5);
    EXPECT_FALSE(g.userData.setData.vibrationOn);
    EXPECT_EQ(Stored(), g.userData);
}

TEST_F(GameSetConfigTest, ChangesAreSavedAtTheEndOfTheFrameAndSurviveARestart) {
    GameSet& g = GameSet::instance();
    g.SetGameConfig();
    Frames(1);
    g.userData.levelIndex = 1;       // a level won
    g.userData.Add_Coin(30);         // coins
    g.userData.setData.soundOn = false;  // a switch
    // Still the record that SetGameConfig stored: assigning to userData writes nothing by itself,
    // and the frame's end does.
    EXPECT_EQ(Stored()->levelIndex, 0);
    Frames(1);
    EXPECT_EQ(Stored(), g.userData);

    Restart();
    GameSet::instance().SetGameConfig();
    EXPECT_EQ(GameSet::instance().userData.levelIndex, 1);
    EXPECT_EQ(GameSet::instance().userData.coinCount, 30);
    EXPECT_FALSE(GameSet::instance().userData.setData.soundOn);
}

// A phone may end an app in the background without a word: losing the focus
// waits until the record and the preferences are on disk.
TEST_F(GameSetConfigTest, LosingTheFocusPutsTheRecordAndPreferencesOnDisk) {
    GameSet& g = GameSet::instance();
    g.SetGameConfig();
    Frames(1);
    g.userData.levelIndex = 1;
    PlayerPrefs::SetInt("seen", 7);
    {
        // The writer's first try fails: without the flush its retry would come seconds later.
        platform::AtomicFile::ScopedFaultForTests full(platform::AtomicFile::Fault::NoSpace);
        Frames(1);
        ASSERT_TRUE(PlayerPrefs::SaveInBackground());
        // The failed write stays queued, so Flush reports false instead of dropping it.
        EXPECT_FALSE(platform::SaveFile::Flush());
    }
    // No frame is stepped after this, so the empty queue and the file contents below are the work
    // of the focus change alone. The fault has ended with its scope, which lets this try succeed.
    platform::Application::SetFocus(false);
    EXPECT_EQ(platform::SaveFile::PendingWrites(), 0u);
    // Reads the file itself, past the caches of SaveFile and PlayerPrefs. The false makes a broken
    // file give a discarded value instead of an exception.
    auto read = [&](const char* name) {
        std::ifstream in(tmp.Path() / "save" / name);
        return nlohmann::json::parse(in, nullptr, false);
    };
    EXPECT_EQ(read(platform::SaveFile::kDefaultFile)[GameSet::kSaveKey]["levelIndex"], 1);
    EXPECT_EQ(read(PlayerPrefs::kFileName)["seen"], 7);
    platform::Application::SetFocus(true);
}

TEST_F(GameSetConfigTest, NothingIsSavedBeforeTheStoredRecordWasRead) {
    GameSet::instance().SetGameConfig();
    GameSet::instance().userData.coinCount = 99;
    Frames(1);
    Restart();

    GameSet& g = GameSet::instance();  // constructor's default record, coins 0
    platform::LogCapture log;
    // Saving now would replace the stored 99 coins with the default 0, so it is refused until
    // SetGameConfig has read the record. The frames after it check that the frame-end save holds
    // back too.
    EXPECT_FALSE(g.SaveUserData());
    Frames(2);
    EXPECT_EQ(Stored()->coinCount, 99);
    EXPECT_TRUE(log.Contains("not been read"));
}

TEST_F(GameSetConfigTest, ASecondConfigurationChangesNothing) {
    GameSet& g = GameSet::instance();
    EXPECT_TRUE(g.SetGameConfig());
    auto matter = g.matter;
    g.userData.levelIndex = 4;
    platform::Application::set_targetFrameRate(30);
    // With the asset gone, a second load could not give the same matter; and the rate of 30 would
    // be back at 60 if the set-up ran again.
    fs::remove(tmp / "data/builtin/Matter.json");
    EXPECT_TRUE(g.SetGameConfig());  // the first call's result
    EXPECT_EQ(platform::Application::targetFrameRate(), 30);
    EXPECT_EQ(g.matter, matter);
    EXPECT_EQ(g.userData.levelIndex, 4);
    EXPECT_EQ(Stored()->levelIndex, 0);  // not saved by the second call; the frame end will
}

TEST_F(GameSetConfigTest, TheDebugSwitchStartsTheConsole) {
    WriteMatter(true);
    GameSet::instance().SetGameConfig();
    EXPECT_TRUE(platform::DebugConsole::isRunning());
}

TEST_F(GameSetConfigTest, ADamagedSaveFileGivesANewRecordAndIsKeptAside) {
    fs::create_directories(tmp.Path() / "save");
    // The text breaks off inside the inner object, so it cannot be parsed.
    std::ofstream(tmp / "save/SaveFile.json") << "{\"DefaultPackage\": {\"coinCount\": 4";
    GameSet& g = GameSet::instance();
    EXPECT_TRUE(g.SetGameConfig());
    EXPECT_EQ(g.userData, UserData{});
    EXPECT_EQ(Stored(), UserData{});
    auto files = FilesInSaveFolder();
    // One is the new save, the other the damaged one under a new name. Sorting puts the shorter
    // name first because the longer one begins with it.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], "SaveFile.json");
    EXPECT_EQ(files[1].rfind("SaveFile.json.damaged-", 0), 0u) << files[1];
}

TEST_F(GameSetConfigTest, AStoredValueOfTheWrongTypeGivesANewRecordAndIsKeptAside) {
    // levelIndex is valid here, yet the whole record is replaced: one bad field does not leave a
    // half-read mix.
    const nlohmann::json wrong = {{"coinCount", "lots"}, {"levelIndex", 3}};
    ASSERT_TRUE(platform::SaveFile::Save(GameSet::kSaveKey, wrong));
    platform::SaveFile::ClearCache();

    GameSet& g = GameSet::instance();
    platform::LogCapture log;
    EXPECT_TRUE(g.SetGameConfig());
    EXPECT_TRUE(log.Contains("coinCount"));
    EXPECT_EQ(g.userData, UserData{});
    EXPECT_EQ(Stored(), UserData{});

    std::ifstream in(tmp / "save/SaveFile.json");
    auto doc = nlohmann::json::parse(in);
    // The file itself can be parsed in this case, so the refused value stays in it under a second
    // key that begins with the save key.
    int kept = 0;
    for (auto& [key, value] : doc.items())
        if (key.rfind(std::string(GameSet::kSaveKey) + ".wrong-type-", 0) == 0) {
            EXPECT_EQ(value, wrong);
            ++kept;
        }
    EXPECT_EQ(kept, 1);
}

TEST_F(GameSetConfigTest, AMissingConfigurationIsReportedAndLeavesAnEmptyOne) {
    fs::remove(tmp / "data/builtin/Matter.json");
    GameSet& g = GameSet::instance();
    platform::LogCapture log;
    EXPECT_FALSE(g.SetGameConfig());
    EXPECT_TRUE(g.configured);
    ASSERT_TRUE(g.matter);
    EXPECT_TRUE(g.matter->AllMapName.empty());
    EXPECT_TRUE(log.Contains("configuration asset could not be loaded"));
    EXPECT_EQ(Stored(), UserData{});  // the record is still made and saved
    EXPECT_FALSE(g.SetGameConfig());  // not tried again
}

TEST_F(GameSetConfigTest, ASoundBeforeAnySoundPlayerIsLoggedAndDropped) {
    GameSet& g = GameSet::instance();
    platform::LogCapture log;
    g.PlayAudio(nullptr);
    EXPECT_TRUE(log.Contains("no sound player yet"));
    g.Shake(game::AllShake::tips);  // no effect
    EXPECT_EQ(g.userData, UserData{});
}
