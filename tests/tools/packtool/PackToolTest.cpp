#include <gtest/gtest.h>

#include "game/state/BuildinFileManifest.h"
#include "game/state/JVResDecryption.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/PackageBuilder.h"
#include "platform/assets/PackageManifest.h"
#include "platform/assets/PackageTestUtil.h"
#include "platform/net/TempDir.h"
#include "tools/packtool/PackTool.h"

using tools::RunPackTool;
namespace fs = std::filesystem;

TEST(PackTool, BuildsAServablePackageWithItsBuiltinList) {
    testing_support::TempDir dir;
    assetstest::MakeContent(dir.Path() / "data", {{"res/levels/Level00.json", "{}"},
                                                  {"res/sounds/Jump.txt", "jump"},
                                                  {"builtin/PackageSettings.json", R"({"PackageName": "Pkg", "PlayMode": 1})"}});
    std::string out = (dir.Path() / "out").string();
    ASSERT_EQ(RunPackTool({"--data", (dir.Path() / "data").string(), "--out", out, "--version", "7"}), 0);
    EXPECT_EQ(assetstest::ReadAll(dir.Path() / "out" / "Pkg.version"), "7");
    auto m = platform::PackageManifest::Parse(assetstest::ReadAll(dir.Path() / "out" / "Pkg_7.json"));
    ASSERT_TRUE(m);
    ASSERT_EQ(m->bundles.size(), 2u);
    auto list = game::BuildinFileManifest::FromJson(
        nlohmann::json::parse(assetstest::ReadAll(dir.Path() / "out" / "BuildinFileManifest.json")));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->BuildinFiles.size(), 2u);
    EXPECT_EQ(list->BuildinFiles[0].PackageName, "Pkg");
    // Every stored bundle restores through the game's load hook.
    for (const auto& b : m->bundles) {
        game::JVResDecryption dec;
        std::shared_ptr<const platform::BundleBytes> stream;
        auto bundle = dec.LoadBundle({b.name, (dir.Path() / "out" / b.file).string(), b.crc}, stream);
        ASSERT_TRUE(bundle) << b.name;
        EXPECT_FALSE(platform::AssetBundle::LoadFromFile((dir.Path() / "out" / b.file).string()));  // stored transformed
    }
}

TEST(PackTool, BadCommandLinesAndContentFail) {
    testing_support::TempDir dir;
    assetstest::MakeContent(dir.Path() / "data", {{"res/levels/A.json", "{}"}, {"res/ui/A.txt", "dup"}});
    std::string data = (dir.Path() / "data").string(), out = (dir.Path() / "out").string();
    EXPECT_EQ(RunPackTool({}), 2);
    EXPECT_EQ(RunPackTool({"--help"}), 0) << "help is no error";
    EXPECT_EQ(RunPackTool({"--data", data, "-h"}), 0);
    EXPECT_EQ(RunPackTool({"--data", data}), 2);
    EXPECT_EQ(RunPackTool({"--data", data, "--out"}), 2);
    EXPECT_EQ(RunPackTool({"--data", data, "--out", out, "--bogus", "1"}), 2);
    EXPECT_EQ(RunPackTool({"--data", data, "--out", out}), 1);  // repeated address
    EXPECT_EQ(RunPackTool({"--data", (dir.Path() / "none").string(), "--out", out}), 1);
    fs::remove(dir.Path() / "data" / "res" / "ui" / "A.txt");
    EXPECT_EQ(RunPackTool({"--data", data, "--out", out, "--version", "a/b"}), 1);
    EXPECT_EQ(RunPackTool({"--data", data, "--out", out}), 0);
}

// The package for web mode: the same content, bundles loadable as they are.
TEST(PackTool, PlainPackageLoadsWithoutTheHook) {
    testing_support::TempDir dir;
    assetstest::MakeContent(dir.Path() / "data", {{"res/levels/Level00.json", "{}"}});
    const std::string out = (dir.Path() / "out").string();
    ASSERT_EQ(RunPackTool({"--data", (dir.Path() / "data").string(), "--out", out, "--plain"}), 0);
    const std::string version = assetstest::ReadAll(dir.Path() / "out" / "DefaultPackage.version");
    auto m = platform::PackageManifest::Parse(
        assetstest::ReadAll(dir.Path() / "out" / platform::PackageManifest::ManifestFileName("DefaultPackage", version)));
    ASSERT_TRUE(m);
    for (const auto& b : m->bundles) EXPECT_TRUE(platform::AssetBundle::LoadFromFile((dir.Path() / "out" / b.file).string()));
}

namespace {
struct LeavesPlain : platform::IEncryptionServices {
    platform::EncryptResult Encrypt(const platform::EncryptFileInfo&) override { return {}; }
};
}  // namespace

// A hook that cannot transform a bundle fails the build, naming the bundle: a
// package meant to be stored transformed is never half plain.
TEST(PackTool, ABundleTheHookLeavesPlainFailsTheBuild) {
    testing_support::TempDir dir;
    assetstest::MakeContent(dir.Path() / "res", {{"levels/A.json", "{}"}});
    LeavesPlain hook;
    platform::PackageBuilder::Options o;
    o.dataFolder = (dir.Path() / "res").string();
    o.outFolder = (dir.Path() / "out").string();
    o.encryption = &hook;
    o.requireTransform = true;
    auto r = platform::PackageBuilder::Build(o);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("bundle 'levels'"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("could not be stored transformed"), std::string::npos) << r.error;
    EXPECT_FALSE(fs::exists(dir.Path() / "out" / "DefaultPackage.version"));
}
