/*
 * Builds a bundle in memory, loads it through both the direct and the request-based loader, and
 * checks that entries come back unchanged and that damaged bytes are refused with an error text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetBundleCreateRequest.h"

using platform::AssetBundle;
using platform::BundleBytes;

namespace {

// Covers a short entry, an empty one and a long one. The order matters, because paths() is
// expected to return it.
BundleBytes Sample() {
    return AssetBundle::Build({{"levels/A.json", "{\"a\":1}"}, {"levels/Empty.txt", ""}, {"levels/B.txt", std::string(3000, 'b')}});
}

}  // namespace

TEST(AssetBundle, RoundTripKeepsEveryEntryByteForByte) {
    auto bundle = AssetBundle::LoadFromMemory(std::make_shared<BundleBytes>(Sample()));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->paths(), (std::vector<std::string>{"levels/A.json", "levels/Empty.txt", "levels/B.txt"}));
    EXPECT_EQ(*bundle->Read("levels/A.json"), "{\"a\":1}");
    EXPECT_EQ(*bundle->Read("levels/Empty.txt"), "");
    EXPECT_EQ(*bundle->Read("levels/B.txt"), std::string(3000, 'b'));
    // A missing path gives no value, which differs from Empty.txt, whose value is present but
    // empty.
    EXPECT_FALSE(bundle->Read("levels/C.txt"));
    auto async = AssetBundle::LoadFromMemoryAsync(std::make_shared<BundleBytes>(Sample()));
    ASSERT_TRUE(async->Wait());
    // Wait can be called again after completion and still gives the bundle.
    EXPECT_EQ(*async->Wait()->Read("levels/A.json"), "{\"a\":1}");
}

TEST(AssetBundle, RefusesDamagedOrForeignBytes) {
    struct Case {
        const char* what;
        std::function<void(BundleBytes&)> damage;
    };
    const Case cases[] = {
        {"empty", [](BundleBytes& b) { b.clear(); }},
        {"other magic", [](BundleBytes& b) { b[0] = 'X'; }},
        {"newer format", [](BundleBytes& b) { b[4] = 2; }},
        {"one data byte flipped", [](BundleBytes& b) { b[b.size() - 10] ^= 0x40; }},
        {"truncated", [](BundleBytes& b) { b.resize(b.size() - 1); }},
        {"header only", [](BundleBytes& b) { b.resize(16); }},
        {"table claims more entries", [](BundleBytes& b) { b[8] = 200; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row damages a fresh copy, so faults do not add up and a refusal belongs to that row
        // alone.
        BundleBytes b = Sample();
        c.damage(b);
        std::string error;
        EXPECT_FALSE(AssetBundle::LoadFromMemory(std::make_shared<BundleBytes>(b), &error));
        EXPECT_FALSE(error.empty());
        auto req = AssetBundle::LoadFromMemoryAsync(std::make_shared<BundleBytes>(b));
        EXPECT_FALSE(req->Wait());
        EXPECT_FALSE(req->error().empty());
    }
}
