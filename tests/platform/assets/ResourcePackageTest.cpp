/*
 * Writes a small content folder into a temporary directory and checks how ResourcePackage serves
 * it, both as loose files and as a built package. A test that opens the built form first runs
 * Build from "res" to "out", then Offline(), which expects that output to exist and to be readable
 * with the hook it is handed. Handles carry the results: a failed load still gives a handle, with
 * no asset object in it. The asynchronous tests pump the engine until their handles are done,
 * because completion is delivered from there.
 */
#include <gtest/gtest.h>

#include "platform/assets/PackageTestUtil.h"
#include "platform/assets/ResourcePackage.h"
#include "platform/engine/Application.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GameObjectTemplate.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/net/TempDir.h"

using namespace assetstest;
using platform::PlayMode;
using platform::ResourcePackage;

namespace {

class LocalPackage : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTextKind();
        MakeContent(dir.Path() / "res", {{"levels/Level00.json", R"({"objects": [{"name": "Map", "children": [{"name": "Start"}]}]})"},
                                         {"texts/Hello.txt", "hello"},
                                         {"texts/Refused.txt", "BAD data"},
                                         {"scenes/Game.scene", R"({"objects": [{"name": "FromPackage"}]})"},
                                         {"tags.json", R"({"preload": ["texts/"]})"}});
    }
    // Call this after Build, with the same hooks Build was given, or none if it had none. The
    // check is an EXPECT because gtest's ASSERT macros need a function returning void, so a
    // package that failed to open is still returned and the caller's own checks fail next.
    std::shared_ptr<ResourcePackage> Offline(std::shared_ptr<platform::IDecryptionServices> hook = {}) {
        auto p = std::make_shared<ResourcePackage>("DefaultPackage");
        platform::InitializeParameters params;
        params.mode = PlayMode::Offline;
        params.builtinFolder = (dir.Path() / "out").string();
        params.decryptionServices = std::move(hook);
        EXPECT_TRUE(p->InitializeAsync(params)->succeeded());
        return p;
    }
    testing_support::TempDir dir;
};

}  // namespace

// Both local modes serve the same assets: loose files (editor) and the built,
// transformed package (offline).
TEST_F(LocalPackage, EditorAndOfflineLoadByAddressWithTypeChecks) {
    auto hooks = std::make_shared<InvertHooks>();
    Build(dir.Path() / "res", dir.Path() / "out", hooks.get());
    auto editor = std::make_shared<ResourcePackage>("DefaultPackage");
    platform::InitializeParameters ep;
    ep.mode = PlayMode::EditorSimulate;
    ep.simulateFolder = (dir.Path() / "res").string();
    ASSERT_TRUE(editor->InitializeAsync(ep)->succeeded());

    // The list is built once before the first pass, so both packages are open side by side and
    // neither may disturb the other.
    for (auto& p : {editor, Offline(hooks)}) {
        // Puts the numeric play mode into a failure message, which tells the two passes apart.
        SCOPED_TRACE(static_cast<int>(p->playMode()));
        auto hello = p->LoadAssetSync<TextAsset>("Hello");
        ASSERT_TRUE(hello->GetAssetObject<TextAsset>());
        EXPECT_EQ(hello->GetAssetObject<TextAsset>()->text, "hello");
        EXPECT_EQ(p->LoadAssetSync<TextAsset>("Hello")->AssetObject(), hello->AssetObject());  // shared while held
        auto tpl = p->LoadAssetSync<platform::GameObjectTemplate>("Level00")->GetAssetObject<platform::GameObjectTemplate>();
        ASSERT_TRUE(tpl);
        EXPECT_EQ(tpl->root()->name(), "Map");
        EXPECT_FALSE(p->LoadAssetSync<platform::GameObjectTemplate>("Hello")->AssetObject());  // wrong type
        EXPECT_FALSE(p->LoadAssetSync<TextAsset>("Refused")->AssetObject());                  // loader refused
        // An unknown address gives a handle that is already done and failed, not a null one, so
        // callers can query it without a check.
        auto missing = p->LoadAssetSync<TextAsset>("Nothing");
        EXPECT_TRUE(missing->isDone());
        EXPECT_TRUE(missing->failed());
        // The tag in tags.json names the folder "texts/", which matches Hello.txt and Refused.txt.
        // Refused counts although its loader rejects it, since listing looks at entries and not at
        // loaded content.
        auto tagged = p->GetAssetInfos("preload");
        ASSERT_EQ(tagged.size(), 2u);
        EXPECT_EQ(tagged[0].address, "Hello");
    }
}

TEST_F(LocalPackage, AsyncLoadCompletesOnTheMainThreadInALaterPump) {
    auto hooks = std::make_shared<InvertHooks>();
    Build(dir.Path() / "res", dir.Path() / "out", hooks.get());
    auto p = Offline(hooks);
    auto h = p->LoadAssetAsync<TextAsset>("Hello");
    auto bad = p->LoadAssetAsync<TextAsset>("Nothing");
    EXPECT_FALSE(h->isDone());
    EXPECT_FALSE(bad->isDone());  // failures too come later, on the main thread
    const auto mainThread = std::this_thread::get_id();
    std::thread::id calledOn;
    // Registered before any pumping, while the load is still pending. A default thread id equals
    // no running thread, so a callback that never ran would fail the comparison below too.
    h->Completed([&](platform::AssetHandle&) { calledOn = std::this_thread::get_id(); });
    ASSERT_TRUE(PumpUntil([&] { return h->isDone() && bad->isDone(); }));
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_EQ(h->GetAssetObject<TextAsset>()->text, "hello");
    EXPECT_TRUE(bad->failed());
    // One bundle, for Hello; the failed request for "Nothing" added none.
    EXPECT_EQ(p->loadedBundleCount(), 1u);
    // Bundles stay while an asset from them lives.
    p->UnloadUnusedAssets();
    EXPECT_EQ(p->loadedBundleCount(), 1u);
    // The handle is what kept the bundle through the first unload. Once it is released the second
    // unload brings the count from 1 to 0.
    h->Release();
    p->UnloadUnusedAssets();
    EXPECT_EQ(p->loadedBundleCount(), 0u);
}

TEST_F(LocalPackage, SceneFromThePackageReplacesTheLoadedScene) {
    // Built without hooks, so Offline() is called without one as well.
    Build(dir.Path() / "res", dir.Path() / "out");
    auto p = Offline();
    auto h = p->LoadSceneAsync("Game");
    ASSERT_TRUE(PumpUntil([&] { return h->isDone(); }));
    EXPECT_FALSE(h->failed()) << h->error();
    ASSERT_TRUE(platform::SceneManager::GetActiveScene());
    EXPECT_EQ(platform::SceneManager::GetActiveScene()->name(), "Game");
    // An unknown scene fails at once, without a pump, unlike LoadAssetAsync, whose failures arrive
    // in a later one.
    auto none = p->LoadSceneAsync("Nowhere");
    EXPECT_TRUE(none->isDone());
    EXPECT_TRUE(none->failed());
}

TEST_F(LocalPackage, InitialisationFailuresAreReported) {
    auto p = std::make_shared<ResourcePackage>("DefaultPackage");
    platform::InitializeParameters params;
    params.mode = PlayMode::Offline;
    params.builtinFolder = (dir.Path() / "no-package").string();
    auto op = p->InitializeAsync(params);
    EXPECT_TRUE(op->failed());
    EXPECT_FALSE(p->initialized());
    // Loading from a package that never initialised still returns a handle, just one without an
    // object.
    EXPECT_FALSE(p->LoadAssetSync("Hello")->AssetObject());
    EXPECT_TRUE(p->InitializeAsync(params)->failed());  // only once

    // A new package for each remaining case, so its failure can't be blamed on an earlier attempt
    // on the same object.
    auto host = std::make_shared<ResourcePackage>("DefaultPackage");
    platform::InitializeParameters hp;
    hp.mode = PlayMode::Host;  // without the remote address hook
    EXPECT_TRUE(host->InitializeAsync(hp)->failed());

    auto unknown = std::make_shared<ResourcePackage>("DefaultPackage");
    platform::InitializeParameters up;
    up.mode = static_cast<PlayMode>(4);
    EXPECT_TRUE(unknown->InitializeAsync(up)->failed());
}
