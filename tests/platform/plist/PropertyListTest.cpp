#include "platform/plist/PropertyList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

TEST(PropertyList, BinaryAndXmlReadBackTheSameValues) {
    const Json doc = {{"text", "héllo"}, {"zero", 0}, {"big", 4000000000ll}, {"negative", -5},
                      {"real", 2.5},     {"yes", true}, {"no", false},       {"list", {1, "two", {{"k", "v"}}}},
                      {"empty", Json::object()}};
    for (bool binary : {true, false}) {
        const auto bytes = binary ? PropertyList::ToBinary(doc) : PropertyList::ToXml(doc);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(binary, bytes->rfind("bplist00", 0) == 0);
        std::string error;
        const auto back = PropertyList::Parse(*bytes, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, doc) << back->dump();
    }
}

TEST(PropertyList, DamagedInputIsRefusedWithAReason) {
    const std::string binary = *PropertyList::ToBinary({{"a", 1}, {"b", "text"}});
    const std::string xml = *PropertyList::ToXml({{"a", 1}});
    const std::string inputs[] = {"", "bplist00", binary.substr(0, binary.size() - 10), binary.substr(0, 12),
                                  xml.substr(0, xml.size() / 2), "<plist><dict><key>k</key><integer>x</integer></dict></plist>",
                                  std::string("\0\0\0\0", 4), "{not a plist"};
    for (const auto& in : inputs) {
        std::string error;
        const auto v = PropertyList::Parse(in, &error);
        if (v) continue;  // some cuts still parse; none may crash
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(PropertyList::Parse(""));
    EXPECT_FALSE(PropertyList::Parse("bplist00"));
}

TEST(PropertyList, AKeyOrTextHoldingNulIsRefusedNotFatal) {
    // Found by fuzzing: binary lists whose key or text holds a NUL, on which the
    // library's own getters abort the process.
    for (const char* name : {"nul-in-key.bplist", "nul-in-string.bplist"}) {
        std::ifstream in(std::string(TL_SOURCE_DIR) + "/tests/fuzz/corpus/plist_fuzz/" + name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << name;
        std::string error;
        EXPECT_FALSE(PropertyList::Parse(bytes, &error)) << name;
        EXPECT_NE(error.find("NUL"), std::string::npos) << error;
    }
}

TEST(PropertyList, NestingDeeperThanTheLimitIsRefused) {
    Json deep = "leaf";
    for (int i = 0; i < PropertyList::kMaxDepth + 5; ++i) deep = Json::array({deep});
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">";
    for (int i = 0; i < PropertyList::kMaxDepth + 5; ++i) xml += "<array>";
    xml += "<string>leaf</string>";
    for (int i = 0; i < PropertyList::kMaxDepth + 5; ++i) xml += "</array>";
    xml += "</plist>";
    std::string error;
    EXPECT_FALSE(PropertyList::Parse(xml, &error));
    EXPECT_NE(error.find("deep"), std::string::npos) << error;
    EXPECT_FALSE(PropertyList::ToXml(deep));
    EXPECT_FALSE(PropertyList::ToXml(nullptr));
}

}  // namespace
}  // namespace platform
