#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/play/GameManager.h"
#include "game/play/Map.h"
#include "game/play/PlayComponents.h"
#include "game/play/PlayTexts.h"
#include "game/play/Player.h"
#include "game/play/RegisterGimmicks.h"
#include "game/state/GameSet.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody.h"

namespace gimmicktest {

/// A small level built in code on the real physics world: a registered game
/// manager (inactive, so it starts no map) with a map root, and the level's
/// character floating far away with gravity off, so a push shows as its exact
/// velocity change (force F for one 0.02 s step on 1 kg: F / 50).
class GimmickTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::RegisterPhysicsComponents();
        platform::RegisterAnimComponents();
        game::RegisterGimmickComponents();
        platform::Input::Reset();
        game::GameSet::DestroyInstance();
        platform::GameObject* hub = platform::GameObject::Create("GameManager");
        hub->SetActive(false);
        gm = hub->AddComponent<game::GameManager>();
        game::GameSet::instance().gameManager = gm;
        mapRoot = platform::GameObject::Create("Map");
        gm->map = mapRoot->AddComponent<game::Map>();
        platform::GameObject* hero = platform::GameObject::Create("Hero");
        hero->set_tag(std::string(game::PlayTexts::kPlayerTag));
        hero->transform()->set_position({0, 100, 0});
        heroBody = hero->AddComponent<platform::Rigidbody>();
        heroBody->useGravity = false;
        hero->AddComponent<platform::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        gm->player = hero->AddComponent<game::Player>();
        gm->player->set_enabled(false);  // no walking: only the gimmicks move it
        gm->player->rb = heroBody;
    }
    void TearDown() override {
        EngineTest::TearDown();
        platform::Input::Reset();
        game::GameSet::DestroyInstance();
    }

public:
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }

    /// A box of `size` at `pos`; static unless `body` is set.
    platform::GameObject* Box(const std::string& name, platform::Vector3 pos, platform::Vector3 size,
                              bool body = false, bool gravity = false) {
        platform::GameObject* go = platform::GameObject::Create(name);
        go->transform()->set_position(pos);
        if (body) {
            auto* rb = go->AddComponent<platform::Rigidbody>();
            rb->useGravity = gravity;
            rb->constraints = platform::RigidbodyConstraints::FreezeRotation;
        }
        go->AddComponent<platform::BoxCollider>()->size = size;
        return go;
    }
    /// A 0.5 box body carrying the character tag (not the level's character).
    platform::GameObject* Toucher(platform::Vector3 pos, bool gravity = true) {
        platform::GameObject* go = Box("Toucher", pos, {0.5f, 0.5f, 0.5f}, true, gravity);
        go->set_tag(std::string(game::PlayTexts::kPlayerTag));
        return go;
    }
    /// Moves a body far out of every contact and stops it.
    static void Away(platform::GameObject* go) {
        go->transform()->set_position({50, 50, 0});
        if (auto* rb = go->GetComponent<platform::Rigidbody>()) rb->set_velocity({});
    }
    /// An animator with one bool parameter `param`, disabled unless `enabled`.
    static platform::Animator* AddAnimator(platform::GameObject* go, const std::string& param, bool enabled) {
        auto* anim = go->AddComponent<platform::Animator>();
        std::string error;
        anim->SetController(platform::AnimatorController::FromJson(
            {{"parameters", {{{"name", param}, {"type", "bool"}}}}, {"states", {{{"name", "Idle"}}}}}, &error));
        anim->set_enabled(enabled);
        return anim;
    }

    game::GameManager* gm = nullptr;
    platform::GameObject* mapRoot = nullptr;
    platform::Rigidbody* heroBody = nullptr;
};

inline void ExpectNear(const platform::Vector3& got, const platform::Vector3& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

}  // namespace gimmicktest
