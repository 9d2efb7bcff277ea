#include <gtest/gtest.h>

#include "kit/KitFixture.h"
#include "kit/sdk/ZBSDKManager.h"

#include <fstream>
#include <string>
#include <vector>

#include "kit/ads/ZBAdsManager.h"
#include "kit/core/GameListeners.h"
#include "kit/core/ZBDebugMenu.h"
#include "kit/core/ZBLoadConfig.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/core/ZBTimeTools.h"
#include "kit/core/ZBTools.h"
#include "platform/engine/Application.h"
#include "platform/services/Services.h"

using namespace platform;

namespace kit {
namespace {

class ZBSDKManagerTest : public kittest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        Services::Reset();
    }
    void TearDown() override {
        ZBStaticParams::ResetToDefaults();
        Application::set_streamingAssetsPath("");
        Services::Reset();
        KitTest::TearDown();
    }
};

// A fresh install writes both open times with the same value; a restart
// rewrites only this open's time.
TEST_F(ZBSDKManagerTest, OpenTimestampsOnAFreshInstallAndARestart) {
    std::int64_t now = 1767000000;
    ZBTimeTools::SetClock([&] { return now; });
    ZBSDKManager::Instance();
    EXPECT_EQ(ZBTools::GetPrefsInt(ZBTools::FirstOpenTimeKey, 0), 1767000000);
    EXPECT_EQ(ZBTools::GetPrefsInt(ZBTools::AppOpenTimeKey, 0), 1767000000);
    EXPECT_TRUE(PlayerPrefs::HasKey("Zembo_first_time_open_game"));

    // A restart: the world and the kit come up again over the stored preferences.
    World::Get().Reset();
    ReloadStores();
    now += 3600;
    ZBSDKManager::Instance();
    EXPECT_EQ(ZBTools::GetPrefsInt(ZBTools::FirstOpenTimeKey, 0), 1767000000);
    EXPECT_EQ(ZBTools::GetPrefsInt(ZBTools::AppOpenTimeKey, 0), 1767003600);
}

// The debug-log switch reads the remote value once one is active, else its default.
TEST_F(ZBSDKManagerTest, TheDebugSwitchReadsActiveRemoteValues) {
    for (bool active : {false, true}) {
        std::string error;
        auto settings = ServiceSettings::Parse(R"({"remoteconfig": {"values": {"zb_debug_log": "on"}, "activated": )" +
                                                   std::string(active ? "true" : "false") + "}}",
                                               "", &error);
        ASSERT_TRUE(settings) << error;
        ASSERT_TRUE(Services::Install(*settings, &error)) << error;
        ZBSDKManager::Instance();
        EXPECT_EQ(ZBOtherConfigs::IsDebugLog(), active);
    }
}

TEST_F(ZBSDKManagerTest, FingerPrintIsTheLowerCaseSha1WithoutSeparators) {
    std::string error;
    auto settings = ServiceSettings::Parse(R"({"host": {"certificates": [{"pem": "debug-cert.pem"}]}})",
                                           std::string(TL_SOURCE_DIR) + "/data/kit-lab", &error);
    ASSERT_TRUE(settings) << error;
    ASSERT_TRUE(Services::Install(*settings, &error)) << error;
    EXPECT_EQ(ZBSDKManager::Instance()->GetFingerPrint(), "fb8d5c5a442062d718a0b98d49fc71581463b77f");
    Services::Reset();  // no certificates
    EXPECT_EQ(ZBSDKManager::Instance()->GetFingerPrint(), "");
}

// The facade's creation reads both files for the host's bundle id from the
// app's assets: fields filled, every pair in the debug menu, the page opens.
TEST_F(ZBSDKManagerTest, CreationReadsTheConfigurationForTheHostsBundleId) {
    const std::string bundle = Application::identifier();
    const std::string assets = (tmp.path / "assets").string();
    kittest::fs::create_directories(ZBLoadConfig::ConfigDirectory(assets));
    auto write = [&](bool kitFile, const std::string& text) {
        std::ofstream(ZBLoadConfig::ConfigDirectory(assets) + "/" + ZBLoadConfig::ConfigFileName(kitFile, bundle),
                      std::ios::binary)
            << ZBLoadConfig::EncryptFileBody(text, kitFile, bundle);
    };
    write(false, "jva_url_privacy=https://example.com/app-privacy\nshared=app\n");
    write(true, "shared=kit\nad_appkey=max-key\n");
    Application::set_streamingAssetsPath(assets);

    ZBSDKManager* kit = ZBSDKManager::Instance();
    EXPECT_EQ(ZBStaticParams::PrivacyUrl, "https://example.com/app-privacy");
    EXPECT_EQ(ZBStaticParams::MaxSdkKey, "max-key");
    EXPECT_EQ(ZBDebugMenu::Instance()->SdkDic.size(), 2u);
    EXPECT_EQ(ZBDebugMenu::Instance()->SdkConfigDic["shared"], "kit");
    kit->OpenPrivacy();
    EXPECT_EQ(Application::openedURLs(), std::vector<std::string>{"https://example.com/app-privacy"});
}

TEST_F(ZBSDKManagerTest, OpenPrivacyOpensOnlyAConfiguredAddress) {
    ZBSDKManager* kit = ZBSDKManager::Instance();
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->gameObject()->name(), "ZBSDKManager");

    kit->OpenPrivacy();  // nothing configured yet
    EXPECT_TRUE(Application::openedURLs().empty());

    ZBStaticParams::PrivacyUrl = "https://example.com/privacy";
    ZBSDKManager::Instance()->OpenPrivacy();
    ASSERT_EQ(Application::openedURLs().size(), 1u);
    EXPECT_EQ(Application::openedURLs()[0], "https://example.com/privacy");
}

// The game sets its callbacks on the facade; the lower parts reach the same
// callbacks through the kit's listener table, and they go with the facade.
TEST_F(ZBSDKManagerTest, TheGamesListenersAreTheTableTheLowerPartsCall) {
    ZBSDKManager* kit = ZBSDKManager::Instance();
    std::vector<std::string> heard;
    kit->SetGameFocusListener = [&](bool focus) { heard.push_back(focus ? "focus" : "no focus"); };
    kit->SetBannerCustomCloseBtnDisplayChanged([&](bool shown, platform::Vector2 size) {
        heard.push_back(std::string(shown ? "button " : "no button ") + std::to_string(int(size.x)));
    });
    kit->SetUserSourceListenerCallback([&](bool organic, const std::string& network) {
        heard.push_back(std::string(organic ? "organic " : "paid ") + network);
    });
    ZBAdsManager::Instance()->PauseGame();
    ZBAdsManager::Instance()->ResumeGame();
    kit->HideBanner();
    GameListeners::Get().OnUserSourceListenerCallback(false, "net");
    EXPECT_EQ(heard, (std::vector<std::string>{"no focus", "focus", "no button 0", "paid net"}));

    World::Get().Reset();  // the facade goes, and the game's callbacks with it
    EXPECT_FALSE(GameListeners::Get().SetGameFocusListener);
    EXPECT_FALSE(GameListeners::Get().OnBannerCustomCloseBtnDisplayChanged);
    EXPECT_FALSE(ZBSDKManager::Instance()->OnUserSourceListenerCallback);
    ZBAdsManager::Instance()->PauseGame();  // with nothing set: nothing called
    EXPECT_EQ(heard.size(), 4u);
}

}  // namespace
}  // namespace kit
