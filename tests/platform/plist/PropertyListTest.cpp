/*
 * Drives PropertyList from both ends: ToBinary and ToXml turn JSON into bytes, and Parse turns
 * either form back into JSON or returns nothing and explains itself in an error text. The round
 * trip uses a document that both writers accept. Other inputs come from cut strings, corpus files,
 * NestedXml and HandMadeBinary, which lays out a binary list byte by byte. The depth tests build
 * their input from PropertyList::kMaxDepth, so they follow the limit if it changes.
 */
#include "platform/plist/PropertyList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

TEST(PropertyList, BinaryAndXmlReadBackTheSameValues) {
    // 4000000000 does not fit a signed 32-bit integer, so a reader that narrows integers shows up
    // here. Because the JSON type is ordered, the final comparison also notices keys that come
    // back in another order.
    const Json doc = {{"text", "héllo"}, {"zero", 0}, {"big", 4000000000ll}, {"negative", -5},
                      {"real", 2.5},     {"yes", true}, {"no", false},       {"list", {1, "two", {{"k", "v"}}}},
                      {"empty", Json::object()}};
    for (bool binary : {true, false}) {
        const auto bytes = binary ? PropertyList::ToBinary(doc) : PropertyList::ToXml(doc);
        ASSERT_TRUE(bytes);
        // rfind with position 0 can match only at the very start, so this is a prefix test: the
        // binary form must have the magic and the XML form must not.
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
    // The cuts fall in different places: 10 bytes off the end damages the binary trailer, while
    // keeping 12 leaves the 8-byte magic and four bytes more. The run of NULs needs its explicit
    // length, since a plain literal would end at the first one.
    const std::string inputs[] = {"", "bplist00", binary.substr(0, binary.size() - 10), binary.substr(0, 12),
                                  xml.substr(0, xml.size() / 2), "<plist><dict><key>k</key><integer>x</integer></dict></plist>",
                                  std::string("\0\0\0\0", 4), "{not a plist"};
    for (const auto& in : inputs) {
        std::string error;
        const auto v = PropertyList::Parse(in, &error);
        if (v) continue;  // some cuts still parse; none may crash
        EXPECT_FALSE(error.empty());
    }
    // The loop tolerates a successful parse, so these two inputs, which must fail, are checked
    // again here, this time without an error string to write to.
    EXPECT_FALSE(PropertyList::Parse(""));
    EXPECT_FALSE(PropertyList::Parse("bplist00"));
}

TEST(PropertyList, AKeyOrTextHoldingNulIsRefusedNotFatal) {
    // Found by fuzzing: binary lists whose key or text holds a NUL, on which the
    // library's own getters abort the process.
    for (const char* name : {"nul-in-key.bplist", "nul-in-string.bplist"}) {
        std::ifstream in(std::string(TL_SOURCE_DIR) + "/tests/fuzz/corpus/plist_fuzz/" + name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be opened also reads as empty, and Parse would refuse that for a
        // different reason. Stopping here keeps a missing corpus file from looking like a NUL
        // failure.
        ASSERT_FALSE(bytes.empty()) << name;
        std::string error;
        EXPECT_FALSE(PropertyList::Parse(bytes, &error)) << name;
        EXPECT_NE(error.find("NUL"), std::string::npos) << error;
    }
}

TEST(PropertyList, NestingDeeperThanTheLimitIsRefused) {
    Json deep = "leaf";
    // Each pass wraps the value in a new one-element array, so the leaf ends up under kMaxDepth +
    // 5 arrays, as in the XML below.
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
    // nullptr becomes a JSON null, which ToXml refuses as well.
    EXPECT_FALSE(PropertyList::ToXml(nullptr));
}

// A binary list built by hand: object i is an array of the references in
// refs[i]; object 0 is the top. ToBinary refuses what these tests need.
std::string HandMadeBinary(const std::vector<std::vector<std::uint32_t>>& refs) {
    // Appends the low `width` bytes of v, highest byte first: 0x0102 with width 4 gives 00 01 02
    // after a leading 00.
    auto be = [](std::string& out, std::uint64_t v, int width) {
        for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::string out = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (const auto& r : refs) {
        // An object's offset is the position of its marker byte, so it is taken before the marker
        // goes in.
        offsets.push_back(out.size());
        // The high half of the marker says array and the low half holds the count, so two
        // references give 0xA2. A low half of 15 would announce a separate count, which this
        // helper does not write.
        out.push_back(static_cast<char>(0xA0 | r.size()));  // fewer than 15 references each
        for (std::uint32_t ref : r) be(out, ref, 4);
    }
    // Taken before the table itself is appended. For {{1}, {0}} the objects start at 8 and 13,
    // five bytes each, and the table at 18.
    const std::uint64_t table = out.size();
    for (std::uint64_t o : offsets) be(out, o, 4);
    // These six bytes open the 32-byte trailer: two size bytes and three 8-byte numbers follow.
    // The reader finds it by counting back from the end, so nothing may be appended after it.
    out.append(6, '\0');
    out.push_back(4);  // offset size
    out.push_back(4);  // reference size
    be(out, refs.size(), 8);
    be(out, 0, 8);
    be(out, table, 8);
    return out;
}

std::string NestedXml(int depth) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return xml + "</plist>";
}

// Hostile lists the library would choke on: nested far too deep (its XML
// writer takes hundreds of MB at 10,000 levels and overflows the stack
// further on; its binary reader recurses), in a cycle, or a small file whose
// shared arrays read out as a billion values. Each is refused, unread.
TEST(PropertyList, DeepCyclicAndExplodingListsAreRefusedBeforeTheLibraryWalksThem) {
    // chain(3) gives {1}, {2}, {}: the innermost array is empty and counts as a level, just as in
    // NestedXml, so both forms reach the limit at the same number.
    auto chain = [](int depth) {
        std::vector<std::vector<std::uint32_t>> refs;
        for (int i = 0; i + 1 < depth; ++i) refs.push_back({static_cast<std::uint32_t>(i + 1)});
        refs.push_back({});
        return refs;
    };
    // Both references of an array name the same next object. Four levels are four objects that
    // read out as 1 + 2 + 4 + 8 = 15 arrays; 40 levels would read out as 2^40 - 1.
    auto laughs = [](int levels) {
        std::vector<std::vector<std::uint32_t>> refs;
        for (int i = 0; i + 1 < levels; ++i)
            refs.push_back({static_cast<std::uint32_t>(i + 1), static_cast<std::uint32_t>(i + 1)});
        refs.push_back({});
        return refs;
    };
    // Accepted cases stand beside refused ones to pin the limit exactly: kMaxDepth arrays pass and
    // one more fails. Sharing by itself is allowed too, as the 4-level case shows.
    struct Case {
        const char* name;
        std::string bytes;
        bool accepted;
    } cases[] = {
        {"xml at the limit", NestedXml(PropertyList::kMaxDepth), true},
        {"xml past the limit", NestedXml(PropertyList::kMaxDepth + 1), false},
        {"xml 10,000 deep", NestedXml(10000), false},
        {"xml 100,000 deep", NestedXml(100000), false},
        {"binary at the limit", HandMadeBinary(chain(PropertyList::kMaxDepth)), true},
        {"binary past the limit", HandMadeBinary(chain(PropertyList::kMaxDepth + 1)), false},
        {"binary 100,000 deep", HandMadeBinary(chain(100000)), false},
        {"binary cycle", HandMadeBinary({{1}, {0}}), false},
        {"binary top in its own array", HandMadeBinary({{0}}), false},
        {"binary shared arrays, 4 levels", HandMadeBinary(laughs(4)), true},
        {"binary shared arrays, 40 levels", HandMadeBinary(laughs(40)), false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto v = PropertyList::Parse(c.bytes, &error);
        EXPECT_EQ(v.has_value(), c.accepted) << c.name << ": " << error;
        if (!c.accepted) {
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
}

}  // namespace
}  // namespace platform
