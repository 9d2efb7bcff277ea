/*
 * Builds small object trees by hand, runs MapArt::Dress over their root and reads back the
 * SpriteRenderer that each object was given. Both tests go in the same order: objects with a
 * ShapeRenderer are hung under the root, the picture fields of MapArt are filled, Dress is called,
 * and its return value is compared with the number of objects that should have received a picture.
 * The objects differ in component, tag, colour, turn or proportions, so each check shows which of
 * these decided the picture.
 */
#include "GimmickFixture.h"

#include "game/play/ButtonEvent.h"
#include "game/play/CoinPickup.h"
#include "game/play/Map28ButtonEvent.h"
#include "game/play/MapArt.h"
#include "game/play/PlayTexts.h"
#include "game/play/Spring.h"
#include "game/play/Test.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/SpriteRenderer.h"

using namespace platform;

namespace {

// Each call makes a new sprite, so the checks compare identity: two sprites of the same name are
// still different pictures.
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
    // Returns its argument so that it can wrap a Box call. The default white has full alpha; the
    // ghost below passes its own colour to be invisible.
    auto child = [&](GameObject* go, const char* tag = nullptr, Color color = Color::white()) {
        go->transform()->SetParent(root->transform(), true);
        if (tag) go->set_tag(tag);
        go->AddComponent<ShapeRenderer>()->color = color;
        return go;
    };
    // With no tag and no gimmick component this object falls through to the ground picture. Its
    // colour channels all differ, so a lightened tint can be told from plain white or grey.
    GameObject* floor = child(Box("Floor", {0, -2, 0}, {5, 0.5f, 1}), nullptr, Color{0.2f, 0.4f, 0.6f, 1});
    GameObject* wall = child(Box("Wall", {-2.5f, 0, 0}, {0.5f, 6, 1}), "Wall");
    GameObject* trap = child(Box("Trap", {0, -1.6f, 0}, {1.5f, 0.3f, 1}), "Trap");
    // The pad carries both the Wall tag and a Spring, so its picture shows which of the two is
    // asked first.
    GameObject* pad = child(Box("Pad", {1, -1.7f, 0}, {1, 0.2f, 1}), "Wall");
    pad->AddComponent<game::Spring>();
    GameObject* press = child(Box("Press", {2, -1.7f, 0}, {0.6f, 0.1f, 1}));
    press->AddComponent<game::ButtonEvent>();
    GameObject* coin = GameObject::Create("Coin");
    // The coin has no box: a radius of 0.25 gives the 0.5 by 0.5 picture checked below.
    coin->AddComponent<SphereCollider>()->radius = 0.25f;
    coin->AddComponent<game::CoinPickup>();
    child(coin);
    GameObject* ghost = child(Box("Ghost", {0, 1, 0}, {1, 1, 1}), nullptr, Color{1, 1, 1, 0});
    GameObject* own = child(Box("Own", {0, 2, 0}, {1, 1, 1}));
    auto mine = Named("Mine");
    own->AddComponent<SpriteRenderer>()->sprite = mine;
    GameObject* ring = child(Box("Ring", {-1, 1, 0}, {1, 0.6f, 0.4f}));
    // A quarter turn about y sets the box edge-on to the view. This ring has no gimmick component,
    // so it gets no picture at all; the next test adds one to the same box and expects a face.
    ring->transform()->set_eulerAngles({0, -90, 0});

    game::MapArt* art = GameObject::Create("Art")->AddComponent<game::MapArt>();
    art->ground = Named("Ground");
    art->wall = Named("Wall");
    art->trap = Named("Trap");
    art->spring = Named("Spring");
    art->floorButton = Named("Button");
    art->coin = Named("Coin");
    // Six of the nine children count: floor, wall, trap, pad, press and coin. The ghost, the
    // object with its own picture and the turned ring are passed over.
    EXPECT_EQ(art->Dress(*root), 6);

    auto picture = [](GameObject* go) { return go->GetComponent<SpriteRenderer>(); };
    ASSERT_TRUE(picture(floor));
    EXPECT_EQ(picture(floor)->sprite, art->ground);
    EXPECT_EQ(picture(floor)->size, Vector2(5, 0.5f));
    EXPECT_FLOAT_EQ(picture(floor)->tile, art->tile);
    // The tint is checked by order and not by exact value: blue must rise above its original 0.6
    // while red stays below blue. The amount of lightening may change, but a tint washed out to
    // white fails.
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

// The pictures drawn for the balloon, flip rings, lamps, painted and standing spikes:
// the balloon's picture hides its skin, a turned ring gets a face that looks
// at the view and spans the ring's turned extent.
TEST_F(MapArtTest, BalloonsRingsLampsAndPaintedSpikesGetTheirPictures) {
    GameObject* root = GameObject::Create("Level");
    // Takes the parent as an argument because the skin has to hang under the balloon and not under
    // the root.
    auto shaped = [&](GameObject* go, GameObject* parent) {
        go->transform()->SetParent(parent->transform(), true);
        go->AddComponent<ShapeRenderer>();
        return go;
    };
    GameObject* balloon = shaped(GameObject::Create("Balloon"), root);
    balloon->AddComponent<SphereCollider>()->radius = 1.1f;
    GameObject* skin = shaped(GameObject::Create("Skin"), balloon);
    // The skin's radius differs from the balloon's on purpose: a picture 2.2 wide was measured on
    // the balloon (2 x 1.1), while one measured on the skin would be 2.0.
    skin->AddComponent<SphereCollider>()->radius = 1.0f;
    GameObject* pump = shaped(Box("Pump", {0, -2, 0}, {0.5f, 0.1f, 1}), root);
    // Apart from its name, this reference is all that marks the balloon, which has no tag or
    // gimmick component of its own.
    pump->AddComponent<game::Map28ButtonEvent>()->Target2 = balloon->transform();
    GameObject* ring = shaped(Box("Ring", {-1, 1, 0}, {1, 0.6f, 0.4f}), root);
    ring->transform()->set_eulerAngles({0, -90, 0});
    ring->AddComponent<game::Test>();
    GameObject* lamp = shaped(Box("Lamp", {0, 0, 0}, {0.3f, 0.3f, 1}), root);
    lamp->set_tag(std::string(game::PlayTexts::kLampTag));
    GameObject* painted = shaped(Box("Painted", {1, 0, 0}, {0.7f, 0.3f, 1}), root);
    painted->set_tag(std::string(game::PlayTexts::kFakeTrapTag));
    // At 0.06 wide and 1.1 tall this strip is taller than wide and takes the standing picture. The
    // square below has equal sides, which tests the boundary: equal does not count as standing.
    GameObject* slot = shaped(Box("Slot", {2, 0, 0}, {0.06f, 1.1f, 1}), root);
    slot->set_tag(std::string(game::PlayTexts::kTrapTag));
    GameObject* square = shaped(Box("Square", {3, 0, 0}, {0.4f, 0.4f, 1}), root);
    square->set_tag(std::string(game::PlayTexts::kTrapTag));

    game::MapArt* art = GameObject::Create("Art")->AddComponent<game::MapArt>();
    art->floorButton = Named("Button");
    art->balloon = Named("Balloon");
    art->flipRing = Named("Ring");
    art->lamp = Named("Lamp");
    art->fakeTrap = Named("Painted");
    art->trap = Named("Spikes");
    art->sideTrap = Named("Standing");
    // Seven of the eight shaped objects count. The skin is the eighth: it is hidden, not dressed.
    // The ring counts once, although its picture sits on a child.
    EXPECT_EQ(art->Dress(*root), 7);

    auto picture = [](GameObject* go) { return go->GetComponent<SpriteRenderer>(); };
    ASSERT_TRUE(picture(balloon));
    EXPECT_EQ(picture(balloon)->sprite, art->balloon);
    EXPECT_EQ(picture(balloon)->size, Vector2(2.2f, 2.2f));
    EXPECT_FALSE(skin->GetComponent<ShapeRenderer>()->enabled()) << "the skin's flat disc would show over the picture";
    EXPECT_EQ(picture(pump)->sprite, art->floorButton);
    EXPECT_EQ(picture(lamp)->sprite, art->lamp);
    EXPECT_EQ(picture(painted)->sprite, art->fakeTrap);
    EXPECT_FLOAT_EQ(picture(painted)->tile, 0.3f) << "painted spikes repeat like real ones";
    EXPECT_EQ(picture(slot)->sprite, art->sideTrap) << "a standing strip of spikes";
    EXPECT_FLOAT_EQ(picture(slot)->tile, 0.06f) << "repeats at its width: none is cut to a sliver";
    EXPECT_EQ(picture(square)->sprite, art->trap) << "only a strip taller than wide stands";

    EXPECT_EQ(picture(ring), nullptr);
    EXPECT_FALSE(ring->GetComponent<ShapeRenderer>()->enabled()) << "the edge-on outline gives way to the face";
    // Dress adds the face as the ring's only child; the assertion stops the test before
    // GetChild(0) could be asked of a ring without one.
    ASSERT_EQ(ring->transform()->childCount(), 1);
    GameObject* face = ring->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(face->name(), game::MapArt::kRingFaceName);
    ASSERT_TRUE(picture(face));
    EXPECT_EQ(picture(face)->sprite, art->flipRing);
    // The face is a child of a ring turned by -90 degrees, so it looks along the world's forward
    // only if its own rotation undoes the ring's.
    gimmicktest::ExpectNear(face->transform()->forward(), Vector3::forward(), 1e-5f);
    // The box is 1 x 0.6 x 0.4. A quarter turn about y swaps x and z, so 0.4 lies across the view,
    // 1 runs along it, and the height stays 0.6.
    EXPECT_NEAR(picture(face)->size.x, 0.4f, 1e-5f) << "the ring's depth lies across the view once turned";
    EXPECT_NEAR(picture(face)->size.y, 0.6f, 1e-5f);
    gimmicktest::ExpectNear(face->transform()->position(), Vector3(-1, 1, 0), 1e-5f);
}

}  // namespace
