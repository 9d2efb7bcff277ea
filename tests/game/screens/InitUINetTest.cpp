#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/screens/InitUI.h"
#include "game/screens/RegisterScreens.h"
#include "game/screens/ScreenTexts.h"
#include "game/state/ResourceManagerFixture.h"
#include "platform/engine/GameObjectTemplate.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/net/LoopbackServer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIComponents.h"

namespace fs = std::filesystem;
using game::InitUI;
using game::ScreenTexts;

namespace {

/// The built package served over loopback HTTP. Version requests fail while
/// `failVersions` is above zero (counting down), bundle requests while
/// `failBundles` is set.
class InitUINet : public statetest::ResourceManagerTest {
protected:
    void SetUp() override {
        ResourceManagerTest::SetUp();
        platform::RegisterUIComponents();
        game::RegisterScreens();
        fs::rename(dir.Path() / "package", dir.Path() / "server");
        const fs::path root = dir.Path() / "server";
        server.server.Get("/package/(.*)", [this, root](const httplib::Request& req, httplib::Response& res) {
            const std::string file = req.matches[1];
            const bool version = file.ends_with(".version");
            const bool bundle = file.ends_with(".bundle");
            if (version) ++versionRequests;
            if ((version && failVersions.fetch_sub(1) > 0) || (bundle && failBundles)) {
                res.status = 500;
                return;
            }
            if (file.ends_with(".json") && refuseManifests.fetch_sub(1) > 0) {
                res.set_content("{\"not\": \"a manifest\"}", "application/json");
                return;
            }
            if (file.find("..") != std::string::npos || !fs::exists(root / file)) {
                res.status = 404;
                return;
            }
            res.set_content(assetstest::ReadAll(root / file), "application/octet-stream");
        });
        server.Start();
    }
    /// A resource check screen in host mode against the server.
    InitUI* MakeScreen() {
        game::ResourceManager::OverridePlayMode(2);
        EXPECT_TRUE(game::ResourceManager::OverrideServerRoot(server.Url("/package")));
        Settings(2);
        auto* go = platform::GameObject::Create("InitUI");
        go->SetActive(false);
        auto* screen = go->AddComponent<InitUI>();
        screen->DownLoadBarLab = platform::GameObject::Create("Label")->AddComponent<platform::Text>();
        screen->DownLoadBar = platform::GameObject::Create("Bar")->AddComponent<platform::Image>();
        screen->StateLab = platform::GameObject::Create("State")->AddComponent<platform::Text>();
        go->SetActive(true);  // created: the loader starts
        return screen;
    }
    static std::string ActiveScene() {
        platform::Scene* s = platform::SceneManager::GetActiveScene();
        return s ? s->name() : "";
    }

    struct Pause {
        std::string notice;
        double failedAt = 0, retriedAt = -1;
        int requestsAtFailure = 0, requestsAtRetry = 0;
    };
    /// Steps frames until the game scene is open, noting each retry pause the
    /// screen announces and every notice it shows; `onPause` runs as one starts.
    std::vector<Pause> RunUntilGame(InitUI* screen, std::vector<std::string>* notices = nullptr,
                                    const std::function<void(std::size_t)>& onPause = {}) {
        platform::Handle<platform::Text> state(screen->StateLab.get());
        std::vector<Pause> pauses;
        std::string shown;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (ActiveScene() != "Game" && std::chrono::steady_clock::now() < until) {
            const int requestsBefore = versionRequests;  // a retry's request may arrive within its frame
            platform::World::Get().Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            if (!state || state->text == shown) continue;
            shown = state->text;
            if (notices) notices->push_back(shown);
            if (shown.find("Retrying in") != std::string::npos) {
                pauses.push_back({shown, platform::Time::time(), -1, versionRequests, 0});
                if (onPause) onPause(pauses.size());
            } else if (shown == ScreenTexts::kRetrying && !pauses.empty()) {
                pauses.back().retriedAt = platform::Time::time();
                pauses.back().requestsAtRetry = requestsBefore;
            }
        }
        return pauses;
    }

    testing_support::LoopbackServer server;
    std::atomic<int> failVersions{0};
    std::atomic<bool> failBundles{false};
    std::atomic<int> refuseManifests{0};
    std::atomic<int> versionRequests{0};
};

TEST_F(InitUINet, FailedChecksRetryAfterAGrowingPauseAndSayWhyThenOpenTheGame) {
    failVersions = 2;
    failBundles = true;
    InitUI* screen = MakeScreen();
    platform::Handle<InitUI> alive(screen);
    // Let the download through once it has failed (the third failed attempt).
    const auto pauses = RunUntilGame(screen, nullptr, [this](std::size_t n) {
        if (n == 3) failBundles = false;
    });
    ASSERT_EQ(ActiveScene(), "Game");  // the package's scene replaced the screen's
    EXPECT_FALSE(alive);
    EXPECT_NE(platform::GameObject::Find("FromPackage"), nullptr);

    ASSERT_EQ(pauses.size(), 3u);
    const struct {
        const char* why;
        float seconds;
        const char* attempt;
    } expected[] = {{ScreenTexts::kVersionCheckFailed, 2, "(attempt 2)"},
                    {ScreenTexts::kVersionCheckFailed, 4, "(attempt 3)"},
                    {ScreenTexts::kDownloadFailed, 8, "(attempt 4)"}};
    for (std::size_t i = 0; i < 3; ++i) {
        const Pause& p = pauses[i];
        EXPECT_NE(p.notice.find(expected[i].why), std::string::npos) << p.notice;
        EXPECT_NE(p.notice.find(expected[i].attempt), std::string::npos) << p.notice;
        // Game time, to the frame: the pause is the policy's, not a tight loop.
        EXPECT_NEAR(p.retriedAt - p.failedAt, expected[i].seconds, 0.05) << i;
        EXPECT_EQ(p.requestsAtRetry, p.requestsAtFailure) << "no version request during pause " << i;
    }
    // Every attempt asked for the version first, the one after the failed download too.
    EXPECT_EQ(versionRequests, 4);
}

// The line under the bar says what the screen does: it checks, then counts
// the megabytes of the download up to the whole package.
TEST_F(InitUINet, TheStateLineSaysItChecksThenHowMuchIsDownloaded) {
    std::vector<std::string> notices;
    ASSERT_EQ(RunUntilGame(MakeScreen(), &notices).size(), 0u);
    ASSERT_EQ(ActiveScene(), "Game");
    ASSERT_GE(notices.size(), 2u);
    EXPECT_EQ(notices.front(), ScreenTexts::kChecking);
    const auto [received, total] = game::ResourceManager::Instance()->downloadBytes();
    ASSERT_GT(total, 0u);
    EXPECT_EQ(received, total);
    EXPECT_EQ(notices.back(), InitUI::DownloadedText(total, total));
    for (std::size_t i = 1; i < notices.size(); ++i)
        EXPECT_EQ(notices[i].rfind("Downloading ", 0), 0u) << notices[i];
}

// The server answers the version but its manifest is refused: the screen says
// the file list failed, not that the server is out of reach, and the check
// keeps the package's own words for the log.
TEST_F(InitUINet, ARefusedManifestIsToldApartFromAnUnreachableServer) {
    refuseManifests = 1;
    std::string cause;
    const auto pauses = RunUntilGame(MakeScreen(), nullptr,
                                     [&](std::size_t) { cause = game::ResourceManager::Instance()->lastCheckError(); });
    ASSERT_EQ(ActiveScene(), "Game");
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_NE(pauses[0].notice.find(ScreenTexts::kManifestFailed), std::string::npos) << pauses[0].notice;
    EXPECT_NE(cause.find("manifest"), std::string::npos) << cause;
    EXPECT_EQ(game::ResourceManager::Instance()->lastCheckError(), "");
}

TEST_F(InitUINet, WithoutTheServerAPackageOnThisMachineIsPlayedAfterThreeFailedChecks) {
    ASSERT_EQ(RunUntilGame(MakeScreen()).size(), 0u);  // a first run fills the cache
    ASSERT_EQ(ActiveScene(), "Game");

    // A new process, the server unreachable for version checks.
    platform::World::Get().Reset();
    platform::ResourcePackage::SetDefaultPackage(nullptr);
    failVersions = 1000;
    versionRequests = 0;
    std::vector<std::string> notices;
    const auto pauses = RunUntilGame(MakeScreen(), &notices);
    ASSERT_EQ(ActiveScene(), "Game");
    EXPECT_NE(platform::GameObject::Find("FromPackage"), nullptr);
    ASSERT_EQ(pauses.size(), 2u);  // 2 s and 4 s, then the third failure plays what is here
    EXPECT_NEAR(pauses[1].retriedAt - pauses[1].failedAt, 4, 0.05);
    EXPECT_EQ(versionRequests, 3);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), ScreenTexts::kPlayingOffline);
}

// A new version whose files cannot be fetched: after three failed downloads the
// complete version on this machine plays, and the update waits for the next launch.
TEST_F(InitUINet, FailedDownloadsOfANewVersionPlayTheCompleteOneOnThisMachine) {
    ASSERT_EQ(RunUntilGame(MakeScreen()).size(), 0u);
    const std::string v1 = game::ResourceManager::Instance()->package->GetPackageVersion();
    platform::World::Get().Reset();
    platform::ResourcePackage::SetDefaultPackage(nullptr);

    // Version 2 changes one bundle, whose download then always fails.
    const fs::path root = dir.Path() / "server";
    auto m = nlohmann::json::parse(assetstest::ReadAll(root / ("DefaultPackage_" + v1 + ".json")));
    m["version"] = "v2";
    m["bundles"][0]["file"] = "changed_00000000.bundle";
    m["bundles"][0]["hash"] = std::string(64, '0');
    assetstest::WriteFile(root / "DefaultPackage_v2.json", m.dump());
    assetstest::WriteFile(root / "DefaultPackage.version", "v2");
    failBundles = true;
    std::vector<std::string> notices;
    const auto pauses = RunUntilGame(MakeScreen(), &notices);
    ASSERT_EQ(ActiveScene(), "Game");
    EXPECT_NE(platform::GameObject::Find("FromPackage"), nullptr);
    EXPECT_EQ(pauses.size(), 2u);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), ScreenTexts::kPlayingLocalCopy);
    auto* rm = game::ResourceManager::Instance();
    EXPECT_EQ(rm->package->GetPackageVersion(), v1);
    EXPECT_EQ(rm->package->pendingVersion(), "v2");
    EXPECT_TRUE(rm->playingLocalCopy());
}

TEST_F(InitUINet, WithNothingOnThisMachineFailedChecksKeepRetrying) {
    failVersions = 3;
    const auto pauses = RunUntilGame(MakeScreen());
    ASSERT_EQ(ActiveScene(), "Game");
    ASSERT_EQ(pauses.size(), 3u);  // past the offline bound: there was nothing to play
    EXPECT_NEAR(pauses[2].retriedAt - pauses[2].failedAt, 8, 0.05);
    EXPECT_EQ(versionRequests, 4);
}

/// Preload against the package in offline mode: its tag lists the two texts
/// (no loadable kind) and the level template.
class InitUIPreload : public statetest::ResourceManagerTest {
protected:
    InitUI* Screen() {
        Ready(1);
        auto* go = platform::GameObject::Create("InitUI");
        go->SetActive(false);  // not started: no check, only the preload
        auto* screen = go->AddComponent<InitUI>();
        screen->DownLoadBarLab = go->AddComponent<platform::Text>();
        return screen;
    }
};

TEST_F(InitUIPreload, CountsEveryAssetLoadedOrNotAndFinishesOnce) {
    InitUI* screen = Screen();
    ASSERT_EQ(game::ResourceManager::Instance()->LoadAllAsset().size(), 3u);
    platform::LogCapture log;
    int done = 0;
    screen->LoadAllAsset([&] { ++done; });
    EXPECT_EQ(done, 0);  // the template loads in a later frame
    EXPECT_TRUE(log.Contains(std::string(ScreenTexts::kUnknownKindLog) + "txt"));
    ASSERT_TRUE(assetstest::PumpUntil([&] { return done > 0; }));
    platform::World::Get().Step(1.0f / 60.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(screen->DownLoadBarLab->text, "100%");
    // The loader kept it for later synchronous loads.
    EXPECT_TRUE(game::ResourceManager::Instance()->assetCache.count("Level00"));
}

TEST_F(InitUIPreload, EverythingLoadedBeforeFinishesInsideTheCall) {
    InitUI* screen = Screen();
    ASSERT_TRUE(game::ResourceManager::Instance()->LoadResSync<platform::GameObjectTemplate>("Level00"));
    int done = 0;
    screen->LoadAllAsset([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(screen->DownLoadBarLab->text, "100%");
    screen->LoadAllAsset({});  // no done action: counts and shows all the same
    EXPECT_EQ(screen->DownLoadBarLab->text, "100%");
}

}  // namespace
