/*
 * Runs a Player with a real Rigidbody on a small floor, frame by frame, and checks its ground
 * state, jumps, running and controls. Some tests write the manager's A, D and J flags directly;
 * the button tests push pointer or key events, which ButtonListener components turn into the same
 * flags. The player acts on the flags, and the results are read from its getters and the body's
 * velocity. Input is set between frames, so a check means something only after the right number of
 * frames. The GameSet singleton links buttons and manager and is renewed for each test.
 */
#include <functional>

#include "platform/engine/EngineFixture.h"

#include "game/play/ButtonListener.h"
#include "game/play/GameManager.h"
#include "game/play/PlayTexts.h"
#include "game/play/Player.h"
#include "game/state/GameSet.h"
#include "platform/core/Log.h"
#include "platform/engine/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIComponents.h"

using namespace platform;

namespace {

/// A floor from x = -10 to 0 (top at y = 0), a character on it at x = -1, and a
/// registered manager that starts no map.
class PlayerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterPhysicsComponents();
        RegisterUIComponents();
        // Has to come before the manager is registered below, or the registration would be lost
        // with the old singleton.
        game::GameSet::DestroyInstance();
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->set_position({-5, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {10, 1, 1};
        GameObject* hub = GameObject::Create("GameManager");
        // The object is made inactive before the manager is added, so the manager's start-up does
        // not run, yet its flags can still be read and written.
        hub->SetActive(false);
        gm = hub->AddComponent<game::GameManager>();
        game::GameSet::instance().gameManager = gm;
        hero = GameObject::Create("Hero");
        hero->transform()->set_position({-1, 0, 0});
        body = hero->AddComponent<Rigidbody>();
        // The character moves along x and y only: it cannot tip over or drift in depth.
        body->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ;
        auto* shape = hero->AddComponent<CapsuleCollider>();
        shape->radius = 0.2f;
        shape->height = 0.6f;
        // Half of the height 0.6 is 0.3, so with this centre the capsule's lowest point is the
        // object's origin and position y is the height of the feet.
        shape->center = {0, 0.3f, 0};
        player = hero->AddComponent<game::Player>();
        // Lets the character settle and the ground checks run. The "on ground" case runs no frames
        // of its own and depends on these.
        Frames(10);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // Dropped here as well as in SetUp, so that a later test with another fixture does not
        // find this test's manager.
        game::GameSet::DestroyInstance();
    }
    /// Moves the character 3 units up (out of the ray's reach) between frames.
    void Lift() { hero->transform()->set_position(hero->transform()->position() + Vector3(0, 3, 0)); }

    // Set anew by SetUp for each test; the fixture does not delete what they point to.
    game::GameManager* gm = nullptr;
    GameObject* hero = nullptr;
    Rigidbody* body = nullptr;
    game::Player* player = nullptr;
};

// The action takes a PlayerTest because JumpWindow is declared later and itself needs this struct
// as its parameter type. The casts to JumpWindow in the table are valid because only TEST_P bodies
// of that class pass themselves in.
struct JumpWindowCase {
    const char* name;
    std::function<void(PlayerTest&)> act;
    bool canJump, wasGrounded, grounded;
};

// Opens the fixture's protected members to the table's lambdas, which stand outside the class.
class JumpWindow : public PlayerTest, public ::testing::WithParamInterface<JumpWindowCase> {
public:
    using PlayerTest::Lift;
    void Step(int n) { Frames(n); }
    game::GameManager* manager() { return gm; }
};

// The ray starts inside the character's own capsule: were that counted as
// ground, every airborne case below would read as grounded.
const JumpWindowCase kJumpWindow[] = {
    {"on ground", [](PlayerTest&) {}, true, true, true},
    {"first check without ground keeps the jump",
     [](PlayerTest& t) {
         static_cast<JumpWindow&>(t).Lift();
         // One missed check already clears both ground flags but leaves the jump allowed. The next
         // case runs one frame more, and the second miss takes the jump away.
         static_cast<JumpWindow&>(t).Step(1);
     },
     true, false, false},
    {"second check without ground ends it",
     [](PlayerTest& t) {
         static_cast<JumpWindow&>(t).Lift();
         static_cast<JumpWindow&>(t).Step(2);
     },
     false, false, false},
    {"ray still reaching just after a jump gives the jump back",
     [](PlayerTest& t) {
         static_cast<JumpWindow&>(t).manager()->J = true;
         // After two frames the feet have risen so little that the ray still meets the floor, so
         // all three flags read true. The last case runs 20 frames from the same start and is out
         // of reach.
         static_cast<JumpWindow&>(t).Step(2);
     },
     true, true, true},
    {"a trigger under the feet is no ground",
     [](PlayerTest& t) {
         // A spike trap's top, 0.1 below the feet once lifted: within the ray's reach.
         GameObject* trap = GameObject::Create("Trap");
         // The centre at 2.8 plus half the height of 0.2 puts the top at 2.9, and the lifted feet
         // are at 3.0. The result must equal the case without a trap.
         trap->transform()->set_position({-1, 2.8f, 0});
         auto* volume = trap->AddComponent<BoxCollider>();
         volume->size = {1, 0.2f, 1};
         volume->isTrigger = true;
         static_cast<JumpWindow&>(t).Lift();
         static_cast<JumpWindow&>(t).Step(2);
     },
     false, false, false},
    {"well above the ground after a jump: no jump",
     [](PlayerTest& t) {
         static_cast<JumpWindow&>(t).manager()->J = true;
         static_cast<JumpWindow&>(t).Step(20);
     },
     false, false, false},
};

TEST_P(JumpWindow, StateAfterGroundChecks) {
    const JumpWindowCase& c = GetParam();
    c.act(*this);
    EXPECT_EQ(player->canJumpNow(), c.canJump);
    EXPECT_EQ(player->wasGroundedBefore(), c.wasGrounded);
    EXPECT_EQ(player->IsGG, c.grounded);
}

// GoogleTest allows only letters, digits and underscores in these names and needs them to be
// unique, so "on ground" becomes "on_ground". New cases must still differ after this replacement.
INSTANTIATE_TEST_SUITE_P(Cases, JumpWindow, ::testing::ValuesIn(kJumpWindow), [](const auto& info) {
    std::string n = info.param.name;
    // The cast to unsigned char is needed because isalnum is undefined for negative values.
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(PlayerTest, JumpHeldInTheAirFiresOnceOnLanding) {
    Lift();
    Frames(2);  // past the grace check
    // The flag is set by hand and no button releases it, so when it goes false below, the player
    // has taken the jump.
    gm->J = true;
    Frames(5);
    EXPECT_TRUE(gm->J) << "pending while no jump is allowed";
    // The limit of 120 frames turns a landing that never comes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 120 && gm->J; ++i) Frames(1);
    EXPECT_FALSE(gm->J) << "taken on landing";
    EXPECT_GT(body->velocity().y, 1.0f);
}

TEST_F(PlayerTest, VelocityModeStopsAtOnceAndFacesTheLastDirection) {
    GameObject* visible = GameObject::Create("Visible");
    visible->transform()->SetParent(hero->transform(), false);
    // Facing turns this child and not the body, whose rotation is frozen.
    player->SubObject = visible->transform();
    gm->A = true;
    Frames(6);
    EXPECT_NEAR(body->velocity().x, -5.0f, 0.2f);  // less the floor's friction over one step
    EXPECT_NEAR(visible->transform()->localEulerAngles().y, 180.0f, 0.01f);
    gm->A = false;
    Frames(3);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(visible->transform()->localEulerAngles().y, 180.0f, 0.01f) << "facing kept";
    // Exact zero is expected because the body's z position is frozen.
    EXPECT_EQ(body->velocity().z, 0.0f);
}

/// The three buttons on a real canvas: pointer events go through the engine's
/// input queue and the UI dispatch.
class ButtonsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // Buttons 200 wide stand 300 apart, which leaves a gap of 100, so a press at one centre
        // cannot touch a neighbour.
        left = Button(canvas, "Left", game::PlayTexts::kLeftId, {200, 200});
        right = Button(canvas, "Right", game::PlayTexts::kRightId, {500, 200});
        jump = Button(canvas, "Jump", game::PlayTexts::kJumpId, {800, 200});
        Frames(1);
    }

public:
    // Public, because the tap functions of a later test reach these helpers through a ButtonsTest
    // reference, where protected access is not granted.
    GameObject* Button(GameObject* canvas, const char* name, std::string_view id, Vector2 at) {
        GameObject* b = GameObject::Create(name);
        b->transform()->SetParent(canvas->transform(), false);
        auto* r = b->AddComponent<RectTransform>();
        // Both anchors sit at the same corner, so the position counts from that corner and
        // sizeDelta is the full size.
        r->anchorMin = r->anchorMax = {0, 0};
        r->anchoredPosition = at;
        r->sizeDelta = {200, 200};
        b->AddComponent<Image>();
        b->AddComponent<game::ButtonListener>()->ID = std::string(id);
        return b;
    }
    Vector2 Centre(GameObject* b) { return RectTransform::WorldRectOf(b).center(); }
    // Runs a frame after each event, so two calls can never fall into the same frame. A test that
    // needs that pushes the events itself.
    void Pointer(PointerEvent::Kind kind, int id, Vector2 at) {
        Input::PushPointer({kind, id, at});
        Frames(1);
    }
    // Unlike Pointer, this runs no frame: several keys can change before the next one.
    void Key(const char* key, bool down) { Input::SetKey(key, down); }
    bool Rising() const { return body->velocity().y > 1.0f; }
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    GameObject* jump = nullptr;
};

TEST_F(ButtonsTest, LeftWinsOverRightAndEachReleaseClearsOnlyItsOwnFlag) {
    Pointer(PointerEvent::Kind::Down, 1, Centre(left));
    Pointer(PointerEvent::Kind::Down, 2, Centre(right));
    EXPECT_TRUE(gm->A);
    EXPECT_TRUE(gm->D);
    EXPECT_EQ(player->currentMoveInput(), -1.0f);
    Pointer(PointerEvent::Kind::Up, 1, Centre(left));
    EXPECT_FALSE(gm->A);
    EXPECT_TRUE(gm->D);
    // The flag clears on the frame of the release; one more frame lets the player read it.
    Frames(1);
    EXPECT_EQ(player->currentMoveInput(), 1.0f);
}

TEST_F(ButtonsTest, SlidingOffAndOntoButtons) {
    // Pressed, slid onto the other button, lifted there: only the pressed flag, then cleared.
    Pointer(PointerEvent::Kind::Down, 1, Centre(left));
    Pointer(PointerEvent::Kind::Move, 1, Centre(right));
    Pointer(PointerEvent::Kind::Up, 1, Centre(right));
    EXPECT_FALSE(gm->A);
    EXPECT_FALSE(gm->D);
    // Down beside the buttons, slid onto one: nothing.
    Pointer(PointerEvent::Kind::Down, 3, {900, 1500});
    Pointer(PointerEvent::Kind::Move, 3, Centre(left));
    EXPECT_FALSE(gm->A);
    Pointer(PointerEvent::Kind::Up, 3, Centre(left));
    // Two fingers on one button: the first lift clears it.
    Pointer(PointerEvent::Kind::Down, 4, Centre(right));
    Pointer(PointerEvent::Kind::Down, 5, Centre(right));
    // Pointer 5 is still down here, yet the flag clears: fingers on a button are not counted,
    // unlike keys, where the last one up releases it.
    Pointer(PointerEvent::Kind::Up, 4, Centre(right));
    EXPECT_FALSE(gm->D);
}

TEST_F(ButtonsTest, PressesWithNoLevelRunningChangeNothing) {
    // Clears only the registered reference. The manager object lives on, so gm can still show that
    // its flag was not touched.
    game::GameSet::instance().gameManager.Reset();
    LogCapture log;
    Pointer(PointerEvent::Kind::Down, 1, Centre(left));
    EXPECT_FALSE(gm->A);
    EXPECT_TRUE(log.Contains(game::PlayTexts::kNoLevelLog));
    EXPECT_TRUE(log.Contains(game::PlayTexts::kPressLog));
}

// A press and its release between two frames (a quick click, a tapped key, a
// replay's down and up on one frame) is a press that frame, released the next.
TEST_F(ButtonsTest, AQuickTapWithinOneFrameStillJumps) {
    struct Case {
        const char* name;
        std::function<void(ButtonsTest&)> tap;
    } cases[] = {
        {"pointer", [](ButtonsTest& t) {
             // Both events are queued before a frame runs; going through Pointer would put a frame
             // between them.
             Input::PushPointer({PointerEvent::Kind::Down, 1, t.Centre(t.jump)});
             Input::PushPointer({PointerEvent::Kind::Up, 1, t.Centre(t.jump)});
         }},
        {"space", [](ButtonsTest& t) { t.Key("space", true), t.Key("space", false); }},
        {"w", [](ButtonsTest& t) { t.Key("w", true), t.Key("w", false); }},
        {"up arrow", [](ButtonsTest& t) { t.Key("up", true), t.Key("up", false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both conditions are needed: shortly after take-off the ray still reaches the floor and
        // canJumpNow is true, so a rising character must be ruled out too. The assertion below
        // catches running out of the 600 frames.
        for (int i = 0; i < 600 && !(player->canJumpNow() && !Rising()); ++i) Frames(1);  // back on the floor
        ASSERT_TRUE(player->canJumpNow());
        c.tap(*this);
        Frames(1);
        EXPECT_FALSE(gm->J) << "jumped on the tap's frame";
        Frames(2);
        EXPECT_TRUE(Rising());
        EXPECT_FALSE(gm->J) << "released by the next frame";
        Frames(60);
    }
}

TEST_F(ButtonsTest, KeysPressTheButtonsSoRunningAndJumpingGoTogether) {
    const float x0 = hero->transform()->position().x;
    Key("d", true);
    Key("space", true);
    Frames(3);
    EXPECT_TRUE(gm->D);
    EXPECT_TRUE(Rising()) << "jumps while running right";
    EXPECT_GT(hero->transform()->position().x, x0);
    Key("space", false);
    Key("d", false);
    Frames(1);
    EXPECT_FALSE(gm->D);
    // Two keys of one button: the button is held until both are up.
    Key("left", true);
    Key("a", true);
    Frames(1);
    Key("left", false);
    Frames(1);
    EXPECT_TRUE(gm->A) << "A still holds the left button";
    Key("a", false);
    Frames(1);
    EXPECT_FALSE(gm->A);
    // A key other than the controls' presses nothing.
    Key("s", true);
    Frames(1);
    EXPECT_FALSE(gm->A || gm->D || gm->J);
    Key("s", false);
}

}  // namespace
