/*
 * Covers the resource manager without a network, along with the small classes around it: the
 * built-in file query, bundle encryption and decryption, the remote roots and the settings reader.
 * The manager tests initialise it from written settings, or from none, and then check the loads;
 * sync and async loads share one cache keyed by asset name. Tests that need special files write
 * them under the temporary folder first. The file query keeps static state, its list and its
 * checksum switch, which its test has to reset itself.
 */
#include "ResourceManagerFixture.h"

#include "game/state/GameQueryServices.h"
#include "game/state/JVResDecryption.h"
#include "game/state/PackageSettings.h"
#include "game/state/RemoteServices.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleCreateRequest.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObjectTemplate.h"
#include "platform/engine/Transform.h"

using assetstest::TextAsset;
using game::ResourceManager;
using statetest::ResourceManagerTest;
namespace fs = std::filesystem;

// 512 of 2048 gives 0.25. A total of zero gives 0 whatever was received, so nothing is divided by
// zero and (7, 0) does not count as complete.
TEST(ResourceManagerFraction, ReceivedOverTotalAndZeroWhenNothingToReceive) {
    EXPECT_FLOAT_EQ(ResourceManager::DownloadFraction(512, 2048), 0.25f);
    EXPECT_FLOAT_EQ(ResourceManager::DownloadFraction(2048, 2048), 1.0f);
    EXPECT_FLOAT_EQ(ResourceManager::DownloadFraction(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(ResourceManager::DownloadFraction(7, 0), 0.0f);
}

TEST_F(ResourceManagerTest, PlayModeOutsideTheFourStartsNothingAndReportsFailure) {
    Settings(4);
    platform::LogCapture log;
    bool called = false;
    auto* rm = ResourceManager::Instance();
    rm->Init([&] { called = true; });
    // The callback stays away even after five frames, so it cannot serve as the only sign that
    // initialisation has ended. The summary still tells: mode 4, ok false.
    Frames(5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("play mode 4"));
    EXPECT_EQ(rm->PackageSummary()["ok"], false);
    EXPECT_EQ(rm->PackageSummary()["mode"], 4);
}

TEST_F(ResourceManagerTest, MissingSettingsEndTheInitialisationAsFailed) {
    bool called = false;
    auto* rm = ResourceManager::Instance();
    // No Settings call comes before this, so there is nothing to read. The callback runs inside
    // Init, without a frame, and carries no result; the failure shows in initSucceeded and in the
    // summary. An unknown play mode differs in that it does not call back.
    rm->Init([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_FALSE(rm->initSucceeded());
    EXPECT_EQ(rm->PackageSummary()["ok"], false);
}

TEST_F(ResourceManagerTest, OfflineInitFailureStillCallsBackButIsNotSuccess) {
    // The folder has to go before Ready, which runs the initialisation that looks for it.
    fs::remove_all(dir.Path() / "package");
    auto* rm = Ready(1);
    // Done means only that initialisation has ended. Callers have to ask initSucceeded as well,
    // since after a failure a load gives null.
    EXPECT_TRUE(rm->initDone());
    EXPECT_FALSE(rm->initSucceeded());
    EXPECT_FALSE(rm->LoadResSync<TextAsset>("Hello"));
}

// Offline: the built-in package serves; the check and the download have nothing to do.
TEST_F(ResourceManagerTest, OfflineCheckAndDownloadSucceedAtOnce) {
    auto* rm = Ready(1);
    ASSERT_TRUE(rm->initSucceeded());
    // Takes both callbacks, the version check at index 0 and the download at index 1, so the size
    // checks also catch a callback that runs twice.
    std::vector<bool> results;
    runner->StartCoroutine(rm->UpdatePackageVersion([&](bool ok) { results.push_back(ok); }));
    ASSERT_TRUE(assetstest::PumpUntil([&] { return results.size() == 1; }));
    EXPECT_TRUE(results[0]);
    EXPECT_EQ(rm->packageVersion, manifest.version);
    bool progressed = false;
    runner->StartCoroutine(rm->Download([&](bool ok) { results.push_back(ok); }, [&](float) { progressed = true; }));
    ASSERT_EQ(results.size(), 2u);  // in the first step, before any frame
    EXPECT_TRUE(results[1]);
    // With nothing to fetch, no progress is reported, not even a final 1.0. A progress display has
    // to finish on the done callback.
    EXPECT_FALSE(progressed);
    EXPECT_EQ(rm->PackageSummary(), (nlohmann::json{{"mode", 1}, {"version", manifest.version}, {"downloaded", 0}, {"ok", true}}));
}

TEST_F(ResourceManagerTest, NameCacheLoadsOnceKeysByNameAloneAndEmptiesOnRelease) {
    auto* rm = Ready(1);
    auto hello = rm->LoadResSync<TextAsset>("Hello");
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->text, "hello");
    // The pointers are compared, not the text: the second load must give the cached object itself.
    EXPECT_EQ(rm->LoadResSync<TextAsset>("Hello"), hello);
    // Cached under the name: another type gets none and loads nothing.
    EXPECT_FALSE(rm->LoadResSync<platform::GameObjectTemplate>("Hello"));
    // A first load of the wrong type caches none until Release.
    EXPECT_FALSE(rm->LoadResSync<platform::GameObjectTemplate>("Other"));
    EXPECT_FALSE(rm->LoadResSync<TextAsset>("Other"));
    EXPECT_FALSE(rm->LoadResSync<TextAsset>("Missing"));
    // A failed load leaves an entry too, so the name is in the cache although the load gave null.
    EXPECT_TRUE(rm->assetCache.count("Missing"));
    // The id is kept as a number and the shared pointer is dropped, so nothing in this test keeps
    // the old asset alive when Release runs.
    std::int64_t oldId = hello->GetInstanceID();
    hello.reset();
    rm->Release();
    EXPECT_TRUE(rm->assetCache.empty());
    auto other = rm->LoadResSync<TextAsset>("Other");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->text, "other");
    EXPECT_NE(rm->LoadResSync<TextAsset>("Hello")->GetInstanceID(), oldId);  // loaded again
}

TEST_F(ResourceManagerTest, PrefabLoadsGiveTheTemplatesOwnComponent) {
    auto* rm = Ready(1);
    // The result points into the loaded template, not into a copy placed in a scene. A second load
    // therefore gives the same address, and a change made through the pointer would change the
    // template for everyone who loads it.
    auto* tf = rm->LoadPrefabSync<platform::Transform>("Level00");
    ASSERT_TRUE(tf);
    // The address and the object's name are separate: Level00 is what callers ask for, Map is the
    // name stored in the prefab.
    EXPECT_EQ(tf->gameObject()->name(), "Map");
    EXPECT_EQ(rm->LoadPrefabSync<platform::Transform>("Level00"), tf);
    EXPECT_EQ(rm->LoadPrefabSync<platform::GameObject>("Level00"), tf->gameObject());
    EXPECT_FALSE(rm->LoadPrefabSync<platform::Transform>("Nothing"));
    // Level00 holds a prefab, so asking for it as a text gives null instead of a wrongly typed
    // pointer.
    EXPECT_FALSE(rm->LoadScriptableSync<TextAsset>("Level00"));
    EXPECT_EQ(rm->LoadScriptableSync<TextAsset>("Hello")->text, "hello");
}

TEST_F(ResourceManagerTest, AsyncLoadOfACachedNameCallsBackBeforeReturning) {
    auto* rm = Ready(1);
    ASSERT_TRUE(rm->LoadResSync<TextAsset>("Hello"));
    std::shared_ptr<TextAsset> got;
    // The name is already cached, so the callback runs inside this call and no frame is pumped
    // before the check. Whatever a callback uses must be ready before the load is asked for.
    rm->LoadResAsync<TextAsset>("Hello", [&](std::shared_ptr<TextAsset> t) { got = t; });
    ASSERT_TRUE(got);
    EXPECT_EQ(got->text, "hello");
    // Starts as true, so only a callback that received null can clear it.
    bool wrongType = true;
    rm->LoadScriptableAsync<platform::GameObjectTemplate>("Hello", [&](auto t) { wrongType = t != nullptr; });
    EXPECT_FALSE(wrongType);
    auto tags = rm->LoadAllAsset();
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0].address, "Level00");
}

TEST_F(ResourceManagerTest, BuiltinFileQueries) {
    // Two entries share package and file name but differ in checksum; the third belongs to another
    // package.
    assetstest::WriteFile(dir.Path() / "package" / "BuildinFileManifest.json", R"({"BuildinFiles": [
        {"PackageName": "DefaultPackage", "FileName": "levels_1.bundle", "FileCRC32": "0000abcd"},
        {"PackageName": "DefaultPackage", "FileName": "levels_1.bundle", "FileCRC32": "ffffffff"},
        {"PackageName": "Other", "FileName": "ui_2.bundle", "FileCRC32": "12345678"}]})");
    platform::LogCapture log;
    game::GameQueryServices q;
    // While the checksum switch is off, the third argument is ignored and any text matches.
    EXPECT_TRUE(q.Query("DefaultPackage", "levels_1.bundle", "anything"));
    EXPECT_TRUE(log.Contains("twice"));  // the repeat is logged and skipped
    // The file is listed, but under the package Other. A name counts only within its own package,
    // even with the right checksum.
    EXPECT_FALSE(q.Query("DefaultPackage", "ui_2.bundle", "12345678"));
    EXPECT_FALSE(q.Query("Nobody", "levels_1.bundle", "0000abcd"));
    // With the switch on, the checksum must match too. 0000abcd is accepted and ffffffff is not,
    // which shows that the first of the repeated entries is the one kept.
    game::GameQueryServices::checkFileCrc = true;
    EXPECT_TRUE(q.Query("DefaultPackage", "levels_1.bundle", "0000abcd"));
    EXPECT_FALSE(q.Query("DefaultPackage", "levels_1.bundle", "ffffffff"));
    // The switch is static, so it is put back; otherwise later queries would compare checksums as
    // well.
    game::GameQueryServices::checkFileCrc = false;

    // Without a list every query is false, and the list is not looked for again.
    game::BuildinFileHelper::ResetForTests();
    fs::remove(dir.Path() / "package" / "BuildinFileManifest.json");
    EXPECT_FALSE(q.Query("DefaultPackage", "levels_1.bundle", ""));
    assetstest::WriteFile(dir.Path() / "package" / "BuildinFileManifest.json",
                          R"({"BuildinFiles": [{"PackageName": "DefaultPackage", "FileName": "levels_1.bundle", "FileCRC32": ""}]})");
    EXPECT_FALSE(q.Query("DefaultPackage", "levels_1.bundle", ""));
}

// What the build stores, the load hook restores byte for byte.
TEST_F(ResourceManagerTest, EncryptThenLoadBundleGivesTheBuiltBundle) {
    platform::BundleBytes built = platform::AssetBundle::Build({{"a/X.txt", std::string(1700, 'x')}});
    assetstest::WriteFile(dir.Path() / "built.bundle", std::string(built.begin(), built.end()));
    game::JVResEncryption enc;
    auto stored = enc.Encrypt({"a", (dir.Path() / "built.bundle").string()});
    ASSERT_TRUE(stored.Encrypted);
    ASSERT_EQ(stored.EncryptedData.size(), built.size());
    // The stored form keeps the length and changes only the bytes at offsets 0, 500, 1000 and so
    // on. At i = 500 the remainder is 0, so the byte must differ; at i = 501 it is 1, so the byte
    // must be the same.
    for (std::size_t i = 0; i < built.size(); ++i) EXPECT_EQ(stored.EncryptedData[i] != built[i], i % 500 == 0) << i;
    assetstest::WriteFile(dir.Path() / "stored.bundle", std::string(stored.EncryptedData.begin(), stored.EncryptedData.end()));
    game::JVResDecryption dec;
    // LoadBundle gives two results: the bundle as its return value and the restored bytes through
    // this argument.
    std::shared_ptr<const platform::BundleBytes> stream;
    auto bundle = dec.LoadBundle({"a", (dir.Path() / "stored.bundle").string(), ""}, stream);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(*stream, built);
    EXPECT_EQ(*bundle->Read("a/X.txt"), std::string(1700, 'x'));
    std::shared_ptr<const platform::BundleBytes> asyncStream;
    auto req = dec.LoadBundleAsync({"a", (dir.Path() / "stored.bundle").string(), ""}, asyncStream);
    // The stream is looked at only after Wait has reported success.
    ASSERT_TRUE(req->Wait());
    EXPECT_EQ(*asyncStream, built);
    // A missing file is a failure, not a crash.
    EXPECT_FALSE(dec.LoadBundle({"a", (dir.Path() / "none.bundle").string(), ""}, stream));
    EXPECT_FALSE(dec.LoadBundleAsync({"a", (dir.Path() / "none.bundle").string(), ""}, stream)->Wait());
}

TEST(RemoteServices, FileUnderEitherRoot) {
    // One root ends without a slash and the other with one; both must give exactly one slash
    // before the file name.
    game::RemoteServices r("http://a/pkg", "http://b/pkg/");
    EXPECT_EQ(r.GetRemoteMainURL("x.bundle"), "http://a/pkg/x.bundle");
    EXPECT_EQ(r.GetRemoteFallbackURL("x.bundle"), "http://b/pkg/x.bundle");
}

TEST(PackageSettings, FieldsReplaceDefaultsAndBadKindsAreRefused) {
    auto s = game::PackageSettings::FromJson(nlohmann::json{{"PlayMode", 2}, {"AndroidNetPath", "http://h/p"}});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->PlayMode, 2);
    EXPECT_EQ(s->AndroidNetPath, "http://h/p");
    EXPECT_EQ(s->PackageName, game::PackageSettings::kDefaultPackageName);
    // In turn: a number given as text, a package name that would step out of its folder, a path
    // given as a number, and a value that is not an object. One bad field refuses the whole
    // record; it does not fall back to that field's default.
    for (const char* bad : {R"({"PlayMode": "2"})", R"({"PackageName": "../x"})", R"({"WebNetPath": 3})", "[]"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(game::PackageSettings::FromJson(nlohmann::json::parse(bad)));
    }
}
