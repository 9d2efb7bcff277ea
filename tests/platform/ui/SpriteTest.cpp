#include <gtest/gtest.h>

#include <string>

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

    auto flat = Sprite::FromBytes("{}", "Flat", "Flat.sprite", &error);
    ASSERT_TRUE(flat) << error;
    EXPECT_EQ(flat->color, Color::white());
    EXPECT_TRUE(flat->texturePath.empty());
}

TEST(Sprite, RejectsBadDataAndPathsThatLeaveTheDataFolder) {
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

}  // namespace
