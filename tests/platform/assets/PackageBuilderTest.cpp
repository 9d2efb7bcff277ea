/*
 * Builds packages from small content folders in temporary directories, then compares the returned
 * manifest with what landed on disk. The first test follows one build through a transforming hook,
 * from grouping and tags to the stored bytes, the version file and the saved manifest. The second
 * rebuilds into the same output folder to see how version and file names react to changed content.
 * The last feeds the builder content it must refuse, and calls it directly because the shared
 * Build helper expects success.
 */
#include <gtest/gtest.h>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/PackageBuilder.h"
#include "platform/assets/PackageTestUtil.h"
#include "platform/crypto/Crypto.h"
#include "platform/net/TempDir.h"

using namespace assetstest;
using platform::PackageBuilder;
using platform::PackageManifest;
namespace fs = std::filesystem;

TEST(PackageBuilder, GroupsByFolderTagsAndStoresThroughTheHook) {
    testing_support::TempDir dir;
    // Both files under levels/ belong to one bundle, since only the top folder counts. The tag
    // list names content in two ways: "sounds/" tags a whole folder, "Level02" a single address.
    MakeContent(dir.Path() / "res", {{"levels/Level01.json", "{}"},
                                     {"levels/deep/Level02.json", "{}"},
                                     {"sounds/Jump.txt", "jump"},
                                     {"Top.txt", "top"},
                                     {".hidden/X.txt", "x"},
                                     {"tags.json", R"({"preload": ["sounds/", "Level02"]})"}});
    InvertHooks hooks;
    PackageManifest m = Build(dir.Path() / "res", dir.Path() / "out", &hooks);
    ASSERT_EQ(m.bundles.size(), 3u);  // levels, root, sounds
    // Stops the test here if the lookup is empty, because the next line dereferences it.
    ASSERT_TRUE(m.FindAsset("Level02"));
    EXPECT_EQ(m.FindAsset("Level02")->bundle, "levels");
    EXPECT_EQ(m.FindAsset("Top")->bundle, "root");
    EXPECT_FALSE(m.FindAsset("X"));
    EXPECT_TRUE(m.FindAsset("Jump")->HasTag("preload"));
    EXPECT_TRUE(m.FindAsset("Level02")->HasTag("preload"));
    EXPECT_FALSE(m.FindAsset("Level01")->HasTag("preload"));

    // Files on disk match the manifest, and the stored bytes are the hook's.
    for (const auto& b : m.bundles) {
        // Size and hash describe the stored, inverted bytes rather than the plain bundle, so they
        // can be checked without undoing the transform.
        std::string stored = ReadAll(dir.Path() / "out" / b.file);
        EXPECT_EQ(stored.size(), b.size);
        EXPECT_EQ(platform::Crypto::Sha256Hex(stored), b.hash);
        // Loading the stored bytes as they are has to fail. Together with the hook's successful
        // load below, this shows that the transform was really applied.
        EXPECT_FALSE(platform::AssetBundle::LoadFromMemory(std::make_shared<platform::BundleBytes>(stored.begin(), stored.end())));
        std::shared_ptr<const platform::BundleBytes> stream;
        EXPECT_TRUE(hooks.LoadBundle({b.name, (dir.Path() / "out" / b.file).string(), b.crc}, stream)) << b.name;
    }
    // An exact comparison: the version file holds the bare version text, without even a trailing
    // newline.
    EXPECT_EQ(ReadAll(dir.Path() / "out" / PackageManifest::VersionFileName("DefaultPackage")), m.version);
    auto saved = PackageManifest::Parse(ReadAll(dir.Path() / "out" / PackageManifest::ManifestFileName("DefaultPackage", m.version)));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->assets.size(), m.assets.size());
    EXPECT_FALSE(fs::exists(dir.Path() / "out" / ".build"));
}

TEST(PackageBuilder, VersionFollowsContentAndOldFilesGo) {
    testing_support::TempDir dir;
    MakeContent(dir.Path() / "res", {{"levels/A.txt", "one"}});
    auto first = Build(dir.Path() / "res", dir.Path() / "out");
    EXPECT_EQ(Build(dir.Path() / "res", dir.Path() / "out").version, first.version);
    // Overwrites the same file. "one" and "two" are equally long, so the version has to follow the
    // bytes; a file size alone would not tell the two builds apart.
    MakeContent(dir.Path() / "res", {{"levels/A.txt", "two"}});
    auto second = Build(dir.Path() / "res", dir.Path() / "out");
    EXPECT_NE(second.version, first.version);
    EXPECT_FALSE(fs::exists(dir.Path() / "out" / first.bundles[0].file));
    EXPECT_FALSE(fs::exists(dir.Path() / "out" / PackageManifest::ManifestFileName("DefaultPackage", first.version)));
    // A version passed in replaces the one derived from content.
    EXPECT_EQ(Build(dir.Path() / "res", dir.Path() / "out", nullptr, "2.1").version, "2.1");
}

TEST(PackageBuilder, RefusesContentItCannotPackageSafely) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> files;
        std::string version;
    };
    // Each entry has one defect. In the first, levels/A.json and ui/A.txt both get the address
    // "A", because folder and extension are dropped. An empty version lets the builder choose its
    // own.
    const Case cases[] = {
        {"repeated address", {{"levels/A.json", "{}"}, {"ui/A.txt", "a"}}, ""},
        {"name with a space", {{"levels/My Level.json", "{}"}}, ""},
        {"tag naming nothing", {{"levels/A.json", "{}"}, {"tags.json", R"({"preload": ["B"]})"}}, ""},
        {"malformed tags", {{"levels/A.json", "{}"}, {"tags.json", "[1"}}, ""},
        {"unsafe version", {{"levels/A.json", "{}"}}, "../v1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps files such as an earlier tags.json out of the next one.
        testing_support::TempDir dir;
        MakeContent(dir.Path() / "res", c.files);
        PackageBuilder::Options o;
        o.dataFolder = (dir.Path() / "res").string();
        o.outFolder = (dir.Path() / "out").string();
        o.version = c.version;
        auto r = PackageBuilder::Build(o);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
    }
    std::string error;
    EXPECT_FALSE(PackageBuilder::Scan("/nonexistent/folder", "DefaultPackage", &error));
}
