/*
 * Tells a cache hit from a new parse by comparing the returned pointers: equal pointers mean one
 * shared parse, even where two parses hold equal content. The tests cover the hit rule, refused
 * text and eviction.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/ParsedJsonCache.h"

using platform::ParsedJsonCache;

namespace {

class ParsedJsonCacheTest : public ::testing::Test {
protected:
    // The cache is static and outlives a test, so leftovers would upset the size and eviction
    // checks.
    void SetUp() override { ParsedJsonCache::Clear(); }
    void TearDown() override { ParsedJsonCache::Clear(); }
};

TEST_F(ParsedJsonCacheTest, SameBytesShareOneParseChangedBytesAreParsedAgain) {
    auto a = ParsedJsonCache::Parse("scene", R"({"objects": [1]})");
    ASSERT_TRUE(a);
    EXPECT_EQ(ParsedJsonCache::Parse("scene", R"({"objects": [1]})"), a);
    // Same bytes under another key, other bytes under the same key: parsed apart.
    auto other = ParsedJsonCache::Parse("template", R"({"objects": [1]})");
    EXPECT_NE(other, a);
    auto b = ParsedJsonCache::Parse("scene", R"({"objects": [2]})");
    ASSERT_TRUE(b);
    EXPECT_EQ((*b)["objects"][0], 2);
    EXPECT_EQ((*a)["objects"][0], 1);  // a holder of the old parse keeps it whole
    EXPECT_EQ(ParsedJsonCache::Parse("scene", R"({"objects": [2]})"), b);
}

TEST_F(ParsedJsonCacheTest, BadTextIsRefusedEveryTimeAndDropsNothingGood) {
    auto good = ParsedJsonCache::Parse("scene", R"({"a": 1})");
    std::string error;
    EXPECT_FALSE(ParsedJsonCache::Parse("scene", R"({"a": )", &error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos);
    error.clear();
    // 200 opening brackets are refused for depth, although the text also lacks its closing
    // brackets.
    EXPECT_FALSE(ParsedJsonCache::Parse("scene", std::string(200, '['), &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos);
    EXPECT_EQ(ParsedJsonCache::Parse("scene", R"({"a": 1})"), good);
}

TEST_F(ParsedJsonCacheTest, HoldsAtMostItsBoundDroppingTheLeastRecentlyUsed) {
    auto first = ParsedJsonCache::Parse("key0", "[0]");
    // Starts at 1 because key0 is already in, which fills the cache to exactly kMaxEntries.
    for (std::size_t i = 1; i < ParsedJsonCache::kMaxEntries; ++i) ParsedJsonCache::Parse("key" + std::to_string(i), "[0]");
    EXPECT_EQ(ParsedJsonCache::Parse("key0", "[0]"), first);  // key0 used last now; key1 is the oldest
    auto oneBefore = ParsedJsonCache::Parse("key2", "[0]");
    // key2 was just read and key0 before it, so the entry that makes room is key1.
    ParsedJsonCache::Parse("extra", "[0]");
    EXPECT_EQ(ParsedJsonCache::size(), ParsedJsonCache::kMaxEntries);
    EXPECT_EQ(ParsedJsonCache::Parse("key0", "[0]"), first);
    EXPECT_EQ(ParsedJsonCache::Parse("key2", "[0]"), oneBefore);
}

}  // namespace
