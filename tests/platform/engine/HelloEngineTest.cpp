// Hello, engine: a short tour for newcomers. Read it top to bottom; each step
// is the smallest real use of one part of the engine the game stands on.
#include <gtest/gtest.h>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneData.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

using namespace platform;

namespace {

// 1. Behaviour lives in components. Override the lifecycle calls you need;
//    the engine calls them in the order documented beside Component.
class Walker : public Component {
public:
    float speed = 1;  // metres per second, set from data below
    int arrivals = 0;

    void Update() override {
        // Time::deltaTime() is this frame's game seconds (scaled by Time::timeScale()).
        transform()->Translate(Vector3(speed * Time::deltaTime(), 0, 0), Transform::Space::World);
    }

    // 2. Sequences over time are routines: C++20 coroutines owned by the
    //    component. They end by themselves when the object is destroyed or
    //    deactivated, so `this` is always safe to use after a co_await.
    Routine ArriveLater() {
        co_await WaitForSeconds(0.5f);
        ++arrivals;
    }
};

TEST(HelloEngine, ObjectsComponentsFramesAndScenes) {
    // Tests start from an empty world; the game's executable does this once.
    World::Get().Reset();

    // 3. Register the component so scene data can make it and set its fields.
    ComponentRegistry::Get().Register<Walker>("Walker").Field("speed", &Walker::speed);

    // 4. A scene is data: objects, their components and field values. In the
    //    game it comes from data/scenes/ through the scene list; here inline.
    auto load = SceneManager::LoadSceneAsync("Hello", nlohmann::json::parse(R"({"objects": [
        {"name": "Hero", "position": [0, 0, 0], "components": [{"type": "Walker", "speed": 2}]}
    ]})"));

    // 5. The frame loop: World::Step runs one frame (Update, routines, fixed
    //    steps, LateUpdate, end of frame). Application::Run calls it for the game.
    World::Get().Step(1.0f / 60.0f);
    ASSERT_TRUE(load->isDone()) << load->error();  // scenes switch at the end of a frame

    // 6. Find objects by name; reach components through their object.
    GameObject* hero = GameObject::Find("Hero");
    ASSERT_NE(hero, nullptr);
    Walker* walker = hero->GetComponent<Walker>();
    EXPECT_EQ(walker->speed, 2);

    walker->StartCoroutine(walker->ArriveLater());
    for (int i = 0; i < 60; ++i) World::Get().Step(1.0f / 60.0f);  // one second
    EXPECT_NEAR(hero->transform()->position().x, 2.0f, 0.1f);
    EXPECT_EQ(walker->arrivals, 1);

    // 7. Across frames, hold a Handle, not a raw pointer: it reads null once
    //    the object is destroyed (Destroy takes effect at the end of the frame).
    Handle<Walker> held(walker);
    Destroy(hero);
    EXPECT_FALSE(held);  // between frames Destroy is immediate

    World::Get().Reset();
}

}  // namespace
