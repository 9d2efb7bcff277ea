#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "StorageTestUtil.h"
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
                PlayerPrefs::SetInt(key, t * 1000 + k);
                PlayerPrefs::SetString("last-" + std::to_string(t), key);
                EXPECT_EQ(PlayerPrefs::GetInt(key, -1), t * 1000 + k);
                EXPECT_TRUE(PlayerPrefs::HasKey(key));
                if (k % 50 == 0) {
                    EXPECT_TRUE(PlayerPrefs::Save());
                }
            }
        });
    }
    for (auto& th : threads) th.join();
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
            const std::string file = "slot" + std::to_string(t % 2) + ".json";
            for (int k = 0; k < kKeys; ++k) {
                const std::string key = "t" + std::to_string(t) + "-" + std::to_string(k);
                EXPECT_TRUE(SaveFile::Save(key, k, file));
                EXPECT_EQ(SaveFile::Load(key, file), nlohmann::json(k));
            }
        });
    }
    for (auto& th : threads) th.join();
    SaveFile::ClearCache();
    for (int t = 0; t < kThreads; ++t) {
        for (int k = 0; k < kKeys; ++k) {
            ASSERT_EQ(SaveFile::Load("t" + std::to_string(t) + "-" + std::to_string(k), "slot" + std::to_string(t % 2) + ".json"),
                      nlohmann::json(k));
        }
    }
}
