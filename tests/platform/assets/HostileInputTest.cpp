// Files and answers from outside that are deep, huge or out of range: each
// reader refuses them through its own failure path, and nothing is lost.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/assets/AssetTypes.h"
#include "platform/assets/PackageManifest.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/engine/SceneData.h"
#include "platform/net/TempDir.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/StorageFolder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Nested(3) gives [[[]]], which is valid JSON of exactly that depth.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
// Children(1) gives {"objects":[{"name":"o","children":[]}]}. A level adds an object and an array,
// so the brackets nest 2 * depth + 2 deep, twice as fast as the argument suggests.
std::string Children(int depth) {
    std::string s = R"({"objects":[)";
    for (int i = 0; i < depth; ++i) s += R"({"name":"o","children":[)";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s + "]}";
}

struct Hostile {
    const char* what;
    std::string text;
};

// Deep enough to overflow any stack of a recursive reader, writer or copy.
const std::vector<Hostile> kDeep = {
    {"arrays 100000 deep", R"({"r":)" + Nested(100000) + "}"},
    {"objects 60000 deep", [] {
         // Two rounds would give {"a":{"a":1}}. The 1 is needed because the innermost key must
         // have a value for the text to be valid.
         std::string s;
         for (int i = 0; i < 60000; ++i) s += R"({"a":)";
         s += "1";
         return s + std::string(60000, '}');
     }()},
    {"unclosed 200000 deep", R"({"r":)" + std::string(200000, '[')},
    {"children 50000 deep", Children(50000)},
};

}  // namespace

TEST(BoundedJson, DepthLimitCountsOnlyStructureOutsideStrings) {
    // The limit itself is still accepted and one level more is refused, which pins down the
    // boundary on both sides.
    EXPECT_TRUE(ParseBoundedJson(Nested(kMaxJsonDepth)).has_value());
    std::string error;
    EXPECT_FALSE(ParseBoundedJson(Nested(kMaxJsonDepth + 1), &error).has_value());
    EXPECT_NE(error.find("nested deeper than 128"), std::string::npos) << error;
    // Brackets inside strings (escaped quotes too) are text, not nesting.
    const std::string inString = R"({"a":"\")" + std::string(1000, '[') + R"("})";
    // The text starts with an escaped quote followed by 1000 opening brackets. A scan that took
    // that quote for the end of the string would count them all and refuse a document that is only
    // one level deep.
    EXPECT_TRUE(ParseBoundedJson(inString).has_value());
}

TEST(BoundedJson, IntegersOutOfTheirRangeAreRefusedNeverCut) {
    const auto doc = nlohmann::json::parse(R"([4294967297, -1, 2147483647, 2147483648, 1.5, "1", -9223372036854775808])");
    // 4294967297 is 2^32 + 1, so cutting it to 32 bits would quietly give 1.
    EXPECT_EQ(JsonInteger<std::int32_t>(doc[0]), std::nullopt);
    // A plain conversion would turn -1 into 4294967295.
    EXPECT_EQ(JsonInteger<std::uint32_t>(doc[1]), std::nullopt);
    EXPECT_EQ(JsonInteger<std::int32_t>(doc[2]), 2147483647);
    EXPECT_EQ(JsonInteger<std::int32_t>(doc[3]), std::nullopt);
    // Neither a fraction nor a number in quotes counts as an integer: nothing is rounded or
    // converted.
    EXPECT_EQ(JsonInteger<std::int32_t>(doc[4]), std::nullopt);
    EXPECT_EQ(JsonInteger<std::int32_t>(doc[5]), std::nullopt);
    // The lowest 64-bit value fits its signed type exactly, yet has no unsigned counterpart.
    EXPECT_EQ(JsonInteger<std::int64_t>(doc[6]), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(JsonInteger<std::uint64_t>(doc[6]), std::nullopt);
}

// A deep save file is damaged like any other: moved aside, the game goes on
// empty, and the next save writes a fresh file of the size it holds.
TEST(HostileInput, DeepSaveFileIsMovedAsideAndSavingGoesOn) {
    testing_support::TempDir dir;
    StorageFolder::SetRoot(dir.Path().string());
    for (const Hostile& h : kDeep) {
        SCOPED_TRACE(h.what);
        // Without this, Load could answer from what the previous round saved instead of reading
        // the damaged file written next.
        SaveFile::ClearCache();
        const std::string path = dir / SaveFile::kDefaultFile;
        ASSERT_TRUE(AtomicFile::WriteAtomic(path, h.text));
        LogCapture log;
        EXPECT_EQ(SaveFile::Load("record"), std::nullopt);
        EXPECT_TRUE(log.Contains("nested deeper than")) << log.All();
        ASSERT_TRUE(SaveFile::Save("record", {{"level", 3}}));
        // Each deep text is at least 200000 bytes long, so a file this small shows that none of it
        // was carried into the new save.
        EXPECT_LT(fs::file_size(path), 64u);
        bool keptAside = false;
        for (const auto& e : fs::directory_iterator(dir.Path()))
            if (e.path().filename().string().find(".damaged-") != std::string::npos && fs::file_size(e.path()) == h.text.size())
                keptAside = true;
        EXPECT_TRUE(keptAside) << "the damaged bytes are kept for the player";
        // Clears the folder for the next round, so that a copy kept in this one cannot be mistaken
        // for the next.
        for (const auto& e : fs::directory_iterator(dir.Path())) fs::remove(e.path());
    }
    // The root is shared by later tests and outlives dir, so it must not go on naming this folder.
    StorageFolder::SetRoot("");
}

TEST(HostileInput, DeepScenesTemplatesAndManifestsFailTheirRead) {
    testing_support::TempDir dir;
    for (const Hostile& h : kDeep) {
        SCOPED_TRACE(h.what);
        const std::string path = dir / "Scene.json";
        ASSERT_TRUE(AtomicFile::WriteAtomic(path, h.text));
        nlohmann::json doc;
        std::string error;
        // The same text goes through three readers that report in different ways: this one returns
        // false and fills error, the asset loader returns null and logs, and the manifest parser
        // returns no value and fills error.
        EXPECT_FALSE(SceneData::ReadJsonFile(path, &doc, &error));
        EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;

        LogCapture log;
        const AssetTypes::Kind* kind = AssetTypes::Find(".json");
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->load(h.text, "levels/Deep.json"), nullptr);
        EXPECT_TRUE(log.Contains("nested deeper than")) << log.All();

        // Emptied first, or the message left by ReadJsonFile would satisfy the check on the
        // manifest parser.
        error.clear();
        EXPECT_FALSE(PackageManifest::Parse(h.text, &error).has_value());
        EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
    }
}

TEST(HostileInput, ManifestAndVersionAnswersAreBoundedInSizeAndRange) {
    // Ends right after "size":, so each case supplies the number and the closing brace. Head,
    // bundle, "1}" and assets joined together form a complete manifest.
    const std::string bundle =
        R"({"name":"levels","file":"levels_1.bundle","hash":")" + std::string(64, 'a') + R"(","crc":"0badf00d","size":)";
    const std::string assets = R"(],"assets":[]})";
    const std::string head = R"({"format":1,"package":"P","version":"1","bundles":[)";
    std::string error;
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // 18446744073709551616 is 2^64, one more than 64 bits can hold, and 4294967297 would become
    // format 1 if cut to 32 bits. The last case pads with 17 MiB of spaces, which JSON allows
    // between tokens, so its size is what gets it refused.
    const std::vector<Case> manifests = {
        {"size past 64 bits", head + bundle + "18446744073709551616}" + assets, "no valid size"},
        {"negative size", head + bundle + "-1}" + assets, "no valid size"},
        {"fractional size", head + bundle + "1.5}" + assets, "no valid size"},
        {"format that wraps to 1", R"({"format":4294967297})", "format"},
        {"larger than 16 MiB", head + bundle + "1}" + std::string(17u << 20, ' ') + assets, "larger than"},
    };
    for (const Case& c : manifests) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(PackageManifest::Parse(c.text, &error).has_value());
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    // Surrounding blanks and the line ending are trimmed, so a version kept as a line of text is
    // accepted.
    EXPECT_EQ(PackageManifest::ParseVersionText(" 2.0.1\r\n"), "2.0.1");
    // The 65 characters are within 256 bytes and fail as a version, while the 1 MiB text is
    // refused for its length, with a different message.
    const std::vector<Case> versions = {
        {"65 characters", std::string(65, 'a'), "not a valid version"},
        {"1 MiB", std::string(1u << 20, 'a'), "longer than 256 bytes"},
        {"a path", "../1", "not a valid version"},
        {"empty", "", "not a valid version"},
    };
    for (const Case& c : versions) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PackageManifest::ParseVersionText(c.text, &error), std::nullopt);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}
