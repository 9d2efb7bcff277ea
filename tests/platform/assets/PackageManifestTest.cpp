/*
 * Checks that PackageManifest reads back what it writes and refuses damaged or inconsistent input,
 * and that AssetTypes splits paths into extension and address. The manifest tests share one valid
 * document; most refusal cases change a single thing in a new copy of it, so a refusal can be
 * traced to that change.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetTypes.h"
#include "platform/assets/PackageManifest.h"

using platform::PackageManifest;
using nlohmann::json;

namespace {

// The smallest useful manifest: one bundle and one asset that refers to it by name. The edits
// below index element 0 of both lists, so each must keep at least one entry. Every call parses
// anew, so no edit reaches another case.
json Good() {
    return json::parse(R"({"format": 1, "package": "DefaultPackage", "version": "v1",
        "bundles": [{"name": "levels", "file": "levels_0a1b2c3d.bundle", "size": 10,
                     "hash": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", "crc": "0a1b2c3d"}],
        "assets": [{"address": "Level00", "path": "levels/Level00.json", "bundle": "levels", "tags": ["preload"]}]})");
}

}  // namespace

TEST(PackageManifest, ParsesWhatItWrites) {
    auto m = PackageManifest::Parse(Good().dump());
    ASSERT_TRUE(m);
    // The second parse puts the output of ToJson through the same checks as any other manifest, so
    // a field written wrongly or left out shows up here.
    auto again = PackageManifest::Parse(m->ToJson());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->version, "v1");
    // Has to stop the test on a mismatch, since the next line indexes the list.
    ASSERT_EQ(again->bundles.size(), 1u);
    EXPECT_EQ(again->bundles[0].size, 10u);
    ASSERT_TRUE(again->FindAsset("Level00"));
    EXPECT_TRUE(again->FindAsset("Level00")->HasTag("preload"));
    EXPECT_FALSE(again->FindAsset("level00"));  // addresses are case-sensitive
}

// Everything in a manifest comes from the server: each of these is refused.
TEST(PackageManifest, RefusesMalformedTruncatedOrUnsafeManifests) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Applies one edit to a new valid document and returns it as text, the form Parse takes.
    auto with = [](auto edit) {
        json j = Good();
        edit(j);
        return j.dump();
    };
    const std::string good = Good().dump();
    // The cases go from text that is no JSON object, through single fields out of range, to
    // entries that are well formed but clash: an asset naming the absent bundle "sounds", or a
    // bundle or address listed twice.
    const Case cases[] = {
        {"not json", "<html>404</html>"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"array", "[]"},
        {"other format", with([](json& j) { j["format"] = 2; })},
        {"folder in file name", with([](json& j) { j["bundles"][0]["file"] = "../../etc/passwd"; })},
        {"hidden file name", with([](json& j) { j["bundles"][0]["file"] = ".bashrc"; })},
        {"negative size", with([](json& j) { j["bundles"][0]["size"] = -1; })},
        {"short hash", with([](json& j) { j["bundles"][0]["hash"] = "abc"; })},
        {"bad crc", with([](json& j) { j["bundles"][0]["crc"] = "zzzzzzzz"; })},
        {"unsafe version", with([](json& j) { j["version"] = "v1/../x"; })},
        {"unknown bundle", with([](json& j) { j["assets"][0]["bundle"] = "sounds"; })},
        {"duplicate bundle", with([](json& j) { j["bundles"].push_back(j["bundles"][0]); })},
        {"duplicate address", with([](json& j) { j["assets"].push_back(j["assets"][0]); })},
        {"tags not texts", with([](json& j) { j["assets"][0]["tags"] = json::array({1}); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop so that a message left by an earlier case cannot satisfy the
        // check below.
        std::string error;
        EXPECT_FALSE(PackageManifest::Parse(c.text, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(AssetTypes, ExtensionAndAddressOfPaths) {
    struct Case {
        const char* path;
        const char* extension;
        const char* address;
    };
    // "ui/Back.png.meta" loses ".meta" first, which leaves ".png" and "Back". In "a.b/Plain" the
    // dot belongs to the folder, so the extension is empty.
    const Case cases[] = {
        {"levels/Level01.json", ".json", "Level01"},
        {"sounds/Jump.wav", ".wav", "Jump"},
        {"ui/Back.png.meta", ".png", "Back"},
        {"a.b/Plain", "", "Plain"},
        {"Top.scene", ".scene", "Top"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::AssetTypes::ExtensionOf(c.path), c.extension);
        EXPECT_EQ(platform::AssetTypes::AddressOf(c.path), c.address);
    }
    EXPECT_TRUE(platform::AssetTypes::Find(".json"));  // engine templates are built in
    EXPECT_FALSE(platform::AssetTypes::Find(".nothing"));
}
