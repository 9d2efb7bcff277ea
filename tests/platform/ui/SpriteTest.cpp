/*
 * Checks that a sprite is built either from a small JSON description or from the bytes of a PNG,
 * and that unusable input is refused with a message naming its source. The PNG tests make their
 * pictures in memory: Chunk frames one piece and Png strings the pieces together, with an optional
 * border in a text chunk. The pixel data is a dummy, so a reader that decoded it would fail here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "platform/ui/Sprite.h"

using namespace platform;

namespace {

TEST(Sprite, ReadsSizeColourAndTexture) {
    std::string error;
    auto s = Sprite::FromBytes(R"({"size": [64, 32], "color": "#FF000080", "texture": "res/ui/back.png"})", "Back",
                               "res/ui/Back.sprite", &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->name(), "Back");
    EXPECT_EQ(s->size, Vector2(64, 32));
    EXPECT_FLOAT_EQ(s->color.r, 1.0f);
    EXPECT_NEAR(s->color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(s->texturePath, "res/ui/back.png");

    // An empty object is valid: the colour falls back to white and there is no texture.
    auto flat = Sprite::FromBytes("{}", "Flat", "Flat.sprite", &error);
    ASSERT_TRUE(flat) << error;
    EXPECT_EQ(flat->color, Color::white());
    EXPECT_TRUE(flat->texturePath.empty());
}

TEST(Sprite, RejectsBadDataAndPathsThatLeaveTheDataFolder) {
    // The last path goes down one folder and up two, so it ends outside even though it starts
    // inside.
    const char* bad[] = {
        "not json",
        "[1, 2]",
        R"({"size": [1]})",
        R"({"size": [-1, 4]})",
        R"({"color": "red"})",
        R"({"texture": 5})",
        R"({"texture": "/etc/passwd"})",
        R"({"texture": "../../secret.png"})",
        R"({"texture": "res/../../x.png"})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(Sprite::FromBytes(text, "S", "S.sprite", &error));
        EXPECT_NE(error.find("S.sprite"), std::string::npos) << error;
    }
}

// A PNG's chunks as the picture reader walks them (the pixels are never decoded here).
std::string Chunk(const std::string& type, const std::string& data) {
    // Length first, big-endian, then type and data: a 13-byte IHDR starts 00 00 00 0D. Four zero
    // bytes stand where the CRC belongs, so the tests hold only while the reader does not check
    // it.
    std::string c;
    for (int shift : {24, 16, 8, 0}) c += static_cast<char>((data.size() >> shift) & 0xFF);
    return c + type + data + std::string(4, '\0');
}
std::string Png(std::uint32_t w, std::uint32_t h, const std::string& slice = "") {
    std::string ihdr;
    for (std::uint32_t v : {w, h})
        for (int shift : {24, 16, 8, 0}) ihdr += static_cast<char>((v >> shift) & 0xFF);
    // The length is given because the bytes hold zeros, at which a plain literal would end.
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);
    std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr);
    if (!slice.empty()) png += Chunk("tEXt", std::string("slice") + '\0' + slice);
    return png + Chunk("IDAT", "xx") + Chunk("IEND", "");
}

TEST(Sprite, APngIsAPictureSpriteWithItsSizeAndBorderAndItsBytesLeftEncoded) {
    std::string error;
    const std::string bytes = Png(160, 120, "40,30,20,10");
    auto s = Sprite::FromPng(bytes, "Panel", "art/Panel.png", &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->name(), "Panel");
    EXPECT_EQ(s->size, Vector2(160, 120));
    EXPECT_EQ(s->color, Color::white());
    ASSERT_TRUE(s->png);
    EXPECT_EQ(*s->png, bytes);
    EXPECT_TRUE(s->hasBorder());
    EXPECT_FLOAT_EQ(s->border[0], 40);
    EXPECT_FLOAT_EQ(s->border[3], 10);

    auto plain = Sprite::FromPng(Png(2, 2), "Dot", "Dot.png", &error);
    ASSERT_TRUE(plain) << error;
    EXPECT_FALSE(plain->hasBorder());
}

TEST(Sprite, RejectsBytesThatAreNoSanePng) {
    // Opposite borders are added up: 6 + 6 = 12 does not fit in a width of 10.
    const std::pair<const char*, std::string> bad[] = {
        {"empty", ""},
        {"not a png", std::string(64, 'x')},
        {"no size", Png(0, 4)},
        {"too large", Png(100000, 4)},
        {"border wider than the picture", Png(10, 10, "6,0,6,0")},
        {"border not four numbers", Png(10, 10, "1,2")},
        {"negative border", Png(10, 10, "-1,0,0,0")},
    };
    for (const auto& [why, bytes] : bad) {
        SCOPED_TRACE(why);
        std::string error;
        EXPECT_FALSE(Sprite::FromPng(bytes, "S", "S.png", &error));
        EXPECT_NE(error.find("S.png"), std::string::npos) << error;
    }
    std::string error;
    std::string cut = Png(8, 8, "1,1,1,1");
    // The 20 bytes are the whole 12-byte IEND chunk and the last 8 of the 14-byte IDAT chunk; IHDR
    // is untouched.
    cut.resize(cut.size() - 20);  // a damaged tail: the size still reads, the border is lost
    auto s = Sprite::FromPng(cut, "S", "S.png", &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->size, Vector2(8, 8));
}

}  // namespace
