#include "GimmickFixture.h"

#include "game/play/ButtonEvent.h"
#include "game/play/CoinPickup.h"
#include "game/play/MapArt.h"
#include "game/play/Spring.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/SpriteRenderer.h"

using namespace platform;

namespace {

std::shared_ptr<Sprite> Named(const char* name) {
    auto s = std::make_shared<Sprite>();
    s->set_name(name);
    return s;
}

class MapArtTest : public gimmicktest::GimmickTest {};

// Gimmick components pick the picture before tags, tags before the ground;
// tiled pictures repeat, gimmicks stretch; hidden shapes and objects with
// their own picture are left alone, and so are objects turned out of the view.
TEST_F(MapArtTest, EachObjectGetsThePictureOfItsKind) {
    GameObject* root = GameObject::Create("Level");
    auto child = [&](GameObject* go, const char* tag = nullptr, Color color = Color::white()) {
        go->transform()->SetParent(root->transform(), true);
        if (tag) go->set_tag(tag);
        go->AddComponent<ShapeRenderer>()->color = color;
        return go;
    };
    GameObject* floor = child(Box("Floor", {0, -2, 0}, {5, 0.5f, 1}), nullptr, Color{0.2f, 0.4f, 0.6f, 1});
    GameObject* wall = child(Box("Wall", {-2.5f, 0, 0}, {0.5f, 6, 1}), "Wall");
    GameObject* trap = child(Box("Trap", {0, -1.6f, 0}, {1.5f, 0.3f, 1}), "Trap");
    GameObject* pad = child(Box("Pad", {1, -1.7f, 0}, {1, 0.2f, 1}), "Wall");
    pad->AddComponent<game::Spring>();
    GameObject* press = child(Box("Press", {2, -1.7f, 0}, {0.6f, 0.1f, 1}));
    press->AddComponent<game::ButtonEvent>();
    GameObject* coin = GameObject::Create("Coin");
    coin->AddComponent<SphereCollider>()->radius = 0.25f;
    coin->AddComponent<game::CoinPickup>();
    child(coin);
    GameObject* ghost = child(Box("Ghost", {0, 1, 0}, {1, 1, 1}), nullptr, Color{1, 1, 1, 0});
    GameObject* own = child(Box("Own", {0, 2, 0}, {1, 1, 1}));
    auto mine = Named("Mine");
    own->AddComponent<SpriteRenderer>()->sprite = mine;
    GameObject* ring = child(Box("Ring", {-1, 1, 0}, {1, 0.6f, 0.4f}));
    ring->transform()->set_eulerAngles({0, -90, 0});

    game::MapArt* art = GameObject::Create("Art")->AddComponent<game::MapArt>();
    art->ground = Named("Ground");
    art->wall = Named("Wall");
    art->trap = Named("Trap");
    art->spring = Named("Spring");
    art->floorButton = Named("Button");
    art->coin = Named("Coin");
    EXPECT_EQ(art->Dress(*root), 6);

    auto picture = [](GameObject* go) { return go->GetComponent<SpriteRenderer>(); };
    ASSERT_TRUE(picture(floor));
    EXPECT_EQ(picture(floor)->sprite, art->ground);
    EXPECT_EQ(picture(floor)->size, Vector2(5, 0.5f));
    EXPECT_FLOAT_EQ(picture(floor)->tile, art->tile);
    EXPECT_GT(picture(floor)->color.b, 0.6f) << "the ground keeps its shape colour, lightened";
    EXPECT_LT(picture(floor)->color.r, picture(floor)->color.b);
    EXPECT_EQ(picture(wall)->sprite, art->wall);
    EXPECT_EQ(picture(trap)->sprite, art->trap);
    EXPECT_FLOAT_EQ(picture(trap)->tile, 0.3f) << "spikes repeat at the trap's height";
    EXPECT_EQ(picture(pad)->sprite, art->spring) << "the gimmick wins over the tag";
    EXPECT_FLOAT_EQ(picture(pad)->tile, 0);
    EXPECT_EQ(picture(press)->sprite, art->floorButton);
    EXPECT_EQ(picture(coin)->sprite, art->coin);
    EXPECT_EQ(picture(coin)->size, Vector2(0.5f, 0.5f));
    EXPECT_EQ(picture(ghost), nullptr) << "an invisible shape stays invisible";
    EXPECT_EQ(picture(ring), nullptr) << "a picture turned edge-on would vanish: the outline stays";
    EXPECT_EQ(picture(own)->sprite, mine);
    EXPECT_EQ(art->Dress(*root), 0) << "a dressed map is left as it is";
}

}  // namespace
