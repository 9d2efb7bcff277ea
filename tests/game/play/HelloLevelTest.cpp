// Hello level: the smallest level you can build in code, and a guide to how
// a level is put together. Read it top to bottom before writing a level test.
#include "platform/engine/EngineFixture.h"

#include "game/play/GameManager.h"
#include "game/play/Player.h"
#include "game/state/GameSet.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

TEST(HelloLevel, CharacterFallsLandsWalksAndJumps) {
    // Every test starts from an empty world with a fresh list of the platform's
    // systems (physics among them), as the game builds at start-up (TestMain.cpp).
    RegisterPhysicsComponents();  // scene and template data can name the physics components
    game::GameSet::DestroyInstance();

    // 1. Ground: a static box (no Rigidbody) whose top is at y = 0.
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->set_position({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {20, 1, 1};

    // 2. The level hub. The character reads its input flags from the GameManager
    //    registered in GameSet; a real level's manager registers itself when the
    //    game scene loads. Here it stays on an inactive object, so it starts no
    //    map, and we register it by hand.
    GameObject* hub = GameObject::Create("GameManager");
    hub->SetActive(false);
    auto* gm = hub->AddComponent<game::GameManager>();
    game::GameSet::instance().gameManager = gm;

    // 3. The character: a body, a collider whose bottom is the object's position
    //    (the ground ray starts 0.1 above it), and the Player. Dropped from y = 1.
    GameObject* hero = GameObject::Create("Hero");
    hero->transform()->set_position({0, 1, 0});
    auto* body = hero->AddComponent<Rigidbody>();
    body->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ;
    auto* shape = hero->AddComponent<CapsuleCollider>();
    shape->radius = 0.2f;
    shape->height = 0.6f;
    shape->center = {0, 0.3f, 0};
    auto* player = hero->AddComponent<game::Player>();

    // 4. Step the world: each Step is one frame of 1/60 s; physics runs at 0.02 s.
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) World::Get().Step(1.0f / 60.0f);
    };
    frames(60);
    EXPECT_NEAR(hero->transform()->position().y, 0.0f, 0.02f) << "resting on the floor";
    EXPECT_TRUE(player->IsGG);

    // 5. Input is three flags on the manager; the on-screen buttons set them.
    //    Half a second of "right" at the default 5 units per second.
    gm->D = true;
    frames(30);
    gm->D = false;
    frames(1);
    EXPECT_NEAR(hero->transform()->position().x, 2.5f, 0.15f);

    // 6. A jump: the character takes the request, clears it, and rises.
    gm->J = true;
    frames(1);
    EXPECT_FALSE(gm->J);
    frames(15);
    EXPECT_GT(hero->transform()->position().y, 0.5f);
    frames(150);  // 10 units per second up at mass 1: two seconds in the air
    EXPECT_NEAR(hero->transform()->position().y, 0.0f, 0.02f) << "back on the floor";

    World::Get().Reset();
    game::GameSet::DestroyInstance();
}
