/*
 * Runs both stores under concurrent callers, background writes and a killed process. The usual
 * pattern is to change values, wait through join, Flush or a plain save, and then compare the file
 * or a fresh load with what was asked for. A background save updates memory at once and reaches
 * the disk later, so the file may only be inspected after such a wait.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "StorageTestUtil.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SaveFile.h"

using platform::PlayerPrefs;
using platform::SaveFile;
using namespace storage_test;

using StorageThreadTest = StorageTest;

TEST_F(StorageThreadTest, PlayerPrefsFromManyThreads) {
    constexpr int kThreads = 8, kKeys = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int k = 0; k < kKeys; ++k) {
                const std::string key = "t" + std::to_string(t) + "-" + std::to_string(k);
                // Keys are unique to each thread, and so are the values because k stays below
                // 1000: thread 3 with k = 17 stores 3017. A value that ends up under another
                // thread's key is therefore noticed.
                PlayerPrefs::SetInt(key, t * 1000 + k);
                PlayerPrefs::SetString("last-" + std::to_string(t), key);
                EXPECT_EQ(PlayerPrefs::GetInt(key, -1), t * 1000 + k);
                EXPECT_TRUE(PlayerPrefs::HasKey(key));
                // Saves at k = 0, 50, 100 and 150, so whole-file writes overlap with other threads
                // that are still adding keys.
                if (k % 50 == 0) {
                    EXPECT_TRUE(PlayerPrefs::Save());
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    // The last save inside a thread happens at k = 150, so later keys may exist only in memory.
    // This one writes them before Reload replaces memory with the file.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    for (int t = 0; t < kThreads; ++t) {
        for (int k = 0; k < kKeys; ++k) {
            ASSERT_EQ(PlayerPrefs::GetInt("t" + std::to_string(t) + "-" + std::to_string(k), -1), t * 1000 + k);
        }
    }
    EXPECT_TRUE(NamesWith(root, ".tmp-").empty());
}

TEST_F(StorageThreadTest, SaveFileFromManyThreads) {
    constexpr int kThreads = 4, kKeys = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            // Threads 0 and 2 share slot0.json, 1 and 3 share slot1.json. Each file thus has two
            // writers adding different keys, and an update made from a stale copy would drop the
            // other thread's key.
            const std::string file = "slot" + std::to_string(t % 2) + ".json";
            for (int k = 0; k < kKeys; ++k) {
                const std::string key = "t" + std::to_string(t) + "-" + std::to_string(k);
                EXPECT_TRUE(SaveFile::Save(key, k, file));
                EXPECT_EQ(SaveFile::Load(key, file), nlohmann::json(k));
            }
        });
    }
    for (auto& th : threads) th.join();
    // Forces the final check to read the files, where all 25 keys of each thread must have
    // survived.
    SaveFile::ClearCache();
    for (int t = 0; t < kThreads; ++t) {
        for (int k = 0; k < kKeys; ++k) {
            ASSERT_EQ(SaveFile::Load("t" + std::to_string(t) + "-" + std::to_string(k), "slot" + std::to_string(t % 2) + ".json"),
                      nlohmann::json(k));
        }
    }
}

// Background saves: the cache has the record at once, the writer thread the
// file; saves it has not reached yet collapse into the latest.
TEST_F(StorageThreadTest, BackgroundSavesKeepTheLatestStateAndFlushWaitsForTheDisk) {
    ASSERT_TRUE(SaveFile::Save("other", "kept"));
    for (int i = 0; i <= 500; ++i) {
        // The padding makes each document over 2000 bytes, so saves can arrive faster than they
        // are written.
        ASSERT_TRUE(SaveFile::SaveInBackground("record", nlohmann::json{{"level", i}, {"pad", std::string(2000, 'x')}}));
        ASSERT_EQ(SaveFile::Load("record")->at("level"), i) << "the cache has it at once";
    }
    EXPECT_TRUE(SaveFile::Flush());
    EXPECT_EQ(SaveFile::PendingWrites(), 0u);
    // Reads the file directly, since Load could answer from the cache and hide a missing write.
    // "other" must still be there because each write holds the whole document.
    const auto onDisk = nlohmann::json::parse(ReadAll(SavePath()));
    EXPECT_EQ(onDisk["record"]["level"], 500);
    EXPECT_EQ(onDisk["other"], "kept");
    EXPECT_TRUE(NamesWith(root, ".tmp-").empty());
    // A plain save after background ones lands after them, never under them.
    ASSERT_TRUE(SaveFile::SaveInBackground("record", 1));
    ASSERT_TRUE(SaveFile::Save("other", "newer"));
    SaveFile::ClearCache();
    EXPECT_EQ(SaveFile::Load("record"), nlohmann::json(1));
    EXPECT_EQ(SaveFile::Load("other"), nlohmann::json("newer"));
}

// Unlike a plain Save, whose failed value is dropped from the cache, a background save has already
// reported success. Its value must stay in memory and pending, so that a later Flush can write it
// without a new save.
TEST_F(StorageThreadTest, AFailedBackgroundWriteIsLoggedAndTriedAgainAtFlush) {
    ASSERT_TRUE(SaveFile::Save("coins", 1));
    platform::LogCapture log;
    {
        platform::AtomicFile::ScopedFaultForTests full(platform::AtomicFile::Fault::NoSpace);
        // True here means accepted, not written. The full disk only becomes visible in the result
        // of Flush.
        ASSERT_TRUE(SaveFile::SaveInBackground("coins", 2));
        EXPECT_FALSE(SaveFile::Flush()) << "not on disk: the disk is full";
        EXPECT_EQ(SaveFile::PendingWrites(), 1u);
        EXPECT_EQ(SaveFile::Load("coins"), nlohmann::json(2)) << "the game keeps its state";
    }
    EXPECT_TRUE(log.Contains("The disk is full"));
    EXPECT_EQ(nlohmann::json::parse(ReadAll(SavePath()))["coins"], 1) << "the old file stays whole";
    EXPECT_TRUE(SaveFile::Flush()) << "space again: the latest state gets written";
    EXPECT_EQ(nlohmann::json::parse(ReadAll(SavePath()))["coins"], 2);
}

// A process killed (SIGKILL) while its writer thread saves leaves a whole file.
TEST_F(StorageThreadTest, AKillDuringBackgroundSavesLeavesAWholeFile) {
    ASSERT_TRUE(SaveFile::Save("n", 0));
    for (int round = 0; round < 20; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child never leaves this loop, so it cannot fall through into the parent's
            // checks. Only the signal ends it.
            for (int i = 1;; ++i) SaveFile::SaveInBackground("n", nlohmann::json{{"i", i}, {"pad", std::string(20000, 'p')}});
        }
        // The delay grows from 2 ms in round 0 to 30.5 ms in round 19, so the kill hits different
        // moments of the writing.
        usleep(static_cast<useconds_t>(2000 + round * 1500));
        kill(pid, SIGKILL);
        // Waits until the child is really gone, so that nothing can change the file while it is
        // read.
        waitpid(pid, nullptr, 0);
        // With exceptions turned off, a cut-off document comes back as a discarded value, and the
        // is_object check below reports it with its round.
        const auto doc = nlohmann::json::parse(ReadAll(SavePath()), nullptr, false);
        ASSERT_TRUE(doc.is_object()) << "round " << round;
        // The value itself is not compared: it may be the initial 0 or an object from any round,
        // depending on how far the child got.
        ASSERT_TRUE(doc.contains("n"));
    }
}

// Preferences saved in the background land in the order asked, and whatever
// reads or writes the file next waits for them.
TEST_F(StorageThreadTest, PreferencesSavedInTheBackgroundLandInOrder) {
    for (int i = 0; i <= 200; ++i) {
        PlayerPrefs::SetInt("n", i);
        ASSERT_TRUE(PlayerPrefs::SaveInBackground());
    }
    // Adds a second key after the 201 saves of "n". The last write must carry both, the newest "n"
    // and this string.
    PlayerPrefs::SetString("s", "x");
    ASSERT_TRUE(PlayerPrefs::SaveInBackground());
    EXPECT_TRUE(PlayerPrefs::Flush());
    auto onDisk = nlohmann::json::parse(ReadAll(PrefsPath()));
    EXPECT_EQ(onDisk["n"], 200);
    EXPECT_EQ(onDisk["s"], "x");
    // A plain save after a background one is never overwritten by it.
    PlayerPrefs::SetInt("n", 1);
    ASSERT_TRUE(PlayerPrefs::SaveInBackground());
    PlayerPrefs::SetInt("n", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(nlohmann::json::parse(ReadAll(PrefsPath()))["n"], 2);
    // Reading the file again reads what was last saved.
    PlayerPrefs::SetInt("n", 3);
    ASSERT_TRUE(PlayerPrefs::SaveInBackground());
    // Reload has to let the pending write finish first. Otherwise it would read 2 from the file
    // and lose the 3 that was just set.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("n"), 3);
}
