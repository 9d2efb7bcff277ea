/*
 * Runs the resource manager in play mode 2 against a loopback HTTP server that offers the built
 * package. The fixture moves the package out of the app's folder, so a bundle can come only over
 * the network or from the cache of an earlier download. One test goes through start-up in order
 * and then repeats part of it with the server stopped; the other makes the version request fail
 * and then the manifest step. Coroutines are started on the fixture's runner, and frames are
 * pumped until a callback has written to a local variable.
 */
#include "ResourceManagerFixture.h"

#include "platform/core/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/LoopbackServer.h"

using assetstest::TextAsset;
using game::ResourceManager;
namespace fs = std::filesystem;

namespace {

class ResourceManagerHost : public statetest::ResourceManagerTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the rename below needs the package folder it leaves
        // under dir.
        ResourceManagerTest::SetUp();
        // The server offers the built package; the app ships none.
        fs::rename(dir.Path() / "package", dir.Path() / "server");
        server.server.set_mount_point("/package", (dir.Path() / "server").string());
        // Requests below /broken/ get status 500, so a test picks the failing server by its root
        // URL alone.
        server.server.Get("/broken/(.*)", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        server.Start();
    }
    testing_support::LoopbackServer server;
};

}  // namespace

// Start-up as the resource check screen drives it: Init, version, download with
// progress, scene and asset loads; then a restart with the server gone.
TEST_F(ResourceManagerHost, ChecksDownloadsAndLoadsThenServesFromTheCacheAfterARestart) {
    // Both overrides come before Ready, so the initialisation already sees mode 2 and the test
    // server.
    ResourceManager::OverridePlayMode(2);
    ASSERT_TRUE(ResourceManager::OverrideServerRoot(server.Url("/package")));
    auto* rm = Ready(1);  // the settings say offline; the override wins
    ASSERT_TRUE(rm->initSucceeded());
    // A vector rather than a flag: the comparison below then also fails if the callback has run
    // twice.
    std::vector<bool> checks;
    runner->StartCoroutine(rm->UpdatePackageVersion([&](bool ok) { checks.push_back(ok); }));
    ASSERT_TRUE(assetstest::PumpUntil([&] { return !checks.empty(); }));
    ASSERT_EQ(checks, std::vector<bool>{true});
    EXPECT_EQ(rm->packageVersion, manifest.version);
    std::vector<float> progress;
    std::optional<bool> downloaded;
    runner->StartCoroutine(rm->Download([&](bool ok) { downloaded = ok; }, [&](float f) { progress.push_back(f); }));
    ASSERT_TRUE(assetstest::PumpUntil([&] { return downloaded.has_value(); }));
    EXPECT_TRUE(*downloaded);
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    // Progress may repeat a value but must not fall, and the last report has to be the full 1.0.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(rm->PackageSummary(), (nlohmann::json{{"mode", 2},
                                                    {"version", manifest.version},
                                                    {"downloaded", static_cast<int>(manifest.bundles.size())},
                                                    {"ok", true}}));
    std::shared_ptr<TextAsset> hello;
    rm->LoadResAsync<TextAsset>("Hello", [&](std::shared_ptr<TextAsset> t) { hello = t; });
    EXPECT_FALSE(hello);  // uncached: comes in a later frame
    ASSERT_TRUE(assetstest::PumpUntil([&] { return hello != nullptr; }));
    EXPECT_EQ(hello->text, "hello");
    bool missingCalled = false;
    // An unknown address still calls back, with null, so a caller that waits for the callback does
    // not wait for ever.
    rm->LoadPrefabAsync<platform::Transform>("NoSuchMap", [&](platform::Transform* t) {
        missingCalled = true;
        EXPECT_EQ(t, nullptr);
    });
    ASSERT_TRUE(assetstest::PumpUntil([&] { return missingCalled; }));
    auto scene = rm->LoadScene("Game");
    ASSERT_TRUE(scene);
    ASSERT_TRUE(assetstest::PumpUntil([&] { return scene->isDone(); }));
    EXPECT_EQ(platform::SceneManager::GetActiveScene()->name(), "Game");

    // Restart: a new process finds its files in the cache.
    platform::World::Get().Reset();
    platform::ResourcePackage::SetDefaultPackage(nullptr);
    server.Stop();
    // With the server stopped and the root pointing elsewhere, a load that still needed the
    // network could not succeed.
    ResourceManager::OverrideServerRoot("http://127.0.0.1:9/package");
    auto* again = Ready(2);
    std::optional<bool> nothingToDo;
    // The old host and runner belonged to the world that was reset, so both are made again before
    // a coroutine starts.
    host = platform::GameObject::Create("Host");
    runner = host->AddComponent<platform::Component>();
    runner->StartCoroutine(again->Download([&](bool ok) { nothingToDo = ok; }, {}));
    // No frame is pumped: with nothing to fetch, Download calls back inside StartCoroutine. The
    // progress function may be empty.
    EXPECT_EQ(nothingToDo, true);
    EXPECT_EQ(again->LoadResSync<TextAsset>("Other")->text, "other");
    EXPECT_EQ(again->PackageSummary()["ok"], false);  // no version check made yet
}

TEST_F(ResourceManagerHost, VersionFailureLogsBeforeTheCallAndManifestFailureAfter) {
    ResourceManager::OverridePlayMode(2);
    ResourceManager::OverrideServerRoot(server.Url("/broken"));
    auto* rm = Ready(2);
    platform::LogCapture log;
    bool loggedFirst = false;
    std::optional<bool> result;
    runner->StartCoroutine(rm->UpdatePackageVersion([&](bool ok) {
        result = ok;
        // Reading the log inside the callback fixes the order: the message must be there before
        // the caller hears of the failure.
        loggedFirst = log.Contains("package version request failed");
    }));
    ASSERT_TRUE(assetstest::PumpUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_TRUE(loggedFirst);

    // The version answers but its manifest is missing.
    fs::remove(dir.Path() / "server" / platform::PackageManifest::ManifestFileName("DefaultPackage", manifest.version));
    rm->package.reset();
    platform::World::Get().Reset();
    ResourceManager::OverrideServerRoot(server.Url("/package"));
    rm = Ready(2);
    host = platform::GameObject::Create("Host");
    runner = host->AddComponent<platform::Component>();
    platform::LogCapture log2;
    // Starts as true, so the EXPECT_FALSE below passes only if the callback ran and found no
    // message yet.
    bool loggedBefore = true;
    result.reset();
    runner->StartCoroutine(rm->UpdatePackageVersion([&](bool ok) {
        result = ok;
        loggedBefore = log2.Contains("package manifest update failed");
    }));
    ASSERT_TRUE(assetstest::PumpUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_FALSE(loggedBefore);
    // Present now though absent inside the callback: a manifest failure is logged after the caller
    // has been told, the reverse of a version failure.
    EXPECT_TRUE(log2.Contains("package manifest update failed"));
}
