/*
 * Saves and loads text and integers through the kit's save manager, and checks what a load answers
 * when the stored value is absent or of another type. Values go into SaveFile under a prefixed
 * key, while PlayerPrefs stays untouched. ReloadStores separates writing from reading to show that
 * the values persist.
 */
#include "kit/core/ZBEasySaveManager.h"

#include <gtest/gtest.h>

#include "kit/KitFixture.h"
#include "kit/core/ZBTools.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SaveFile.h"

using platform::PlayerPrefs;
using platform::SaveFile;

namespace kit {
namespace {

using ZBEasySaveManagerTest = kittest::KitTest;

TEST_F(ZBEasySaveManagerTest, ValuesSurviveARestartUnderTheKitKeyFormApartFromPrefs) {
    ZBEasySaveManager* store = ZBEasySaveManager::Instance();
    EXPECT_EQ(store->LoadSimpleData("a", "d"), "d");
    store->SaveSimpleData("a", "");
    EXPECT_EQ(store->LoadSimpleData("a", "d"), "");  // stored empty text, not the default
    store->SaveSimpleDataInt("n", 3);
    store->SaveSimpleDataInt("neg", -7);

    ReloadStores();
    EXPECT_EQ(store->LoadSimpleData("a", "d"), "");
    EXPECT_EQ(store->LoadSimpleDataInt("n", 0), 3);
    EXPECT_EQ(store->LoadSimpleDataInt("neg", 0), -7);
    EXPECT_TRUE(SaveFile::KeyExists(ZBTools::FullKey("a")));
    EXPECT_EQ(ZBTools::FullKey("a"), "Zembo_a");
    EXPECT_FALSE(ZBTools::HasKey("a"));  // not a stored preference
    // Looks for the full key, so a miss here means the integer is not in the preferences under its
    // prefixed name either.
    EXPECT_FALSE(PlayerPrefs::HasKey("Zembo_n"));
}

TEST_F(ZBEasySaveManagerTest, AValueOfAnotherTypeReadsAsTheDefault) {
    ZBEasySaveManager* store = ZBEasySaveManager::Instance();
    store->SaveSimpleData("t", "12");
    store->SaveSimpleDataInt("i", 12);
    // Written straight to SaveFile with the prefix spelled out, because the manager's own savers
    // take text and int. 1 << 40 does not fit a 32-bit int and must read as the default; cutting
    // it down to 32 bits would give 0.
    SaveFile::Save("Zembo_big", 1ll << 40);
    SaveFile::Save("Zembo_real", 1.5);
    SaveFile::Save("Zembo_obj", nlohmann::json{{"x", 1}});
    // The text "12" is not converted to a number, nor is the number 12 turned into text below.
    EXPECT_EQ(store->LoadSimpleDataInt("t", -1), -1);
    EXPECT_EQ(store->LoadSimpleData("i", "d"), "d");
    EXPECT_EQ(store->LoadSimpleDataInt("big", -1), -1);
    EXPECT_EQ(store->LoadSimpleDataInt("real", -1), -1);
    EXPECT_EQ(store->LoadSimpleData("obj", "d"), "d");
    // Nothing was overwritten by the failed reads.
    EXPECT_EQ(store->LoadSimpleData("t", "d"), "12");
    EXPECT_EQ(store->LoadSimpleDataInt("i", 0), 12);
}

}  // namespace
}  // namespace kit
