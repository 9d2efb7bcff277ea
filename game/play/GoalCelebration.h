#pragma once
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"

namespace platform {
class Sprite;
class Text;
}  // namespace platform

namespace game {

class GameManager;

/// A short celebration over the goal's own transition: once the character has
/// left play without the result screen (it reached the goal), a line drops in
/// ("Level 3 clear!", or after the last level that all are cleared and level 1
/// comes next) and sparks fly from where the character was. It opens no screen
/// and takes no pointer; the goal still loads the next level a second later.
class GoalCelebration : public platform::Component {
public:
    /// The line's root, inactive until the goal; scaled in as a whole.
    platform::Transform* banner = nullptr;
    platform::Handle<platform::Text> label;
    std::shared_ptr<platform::Sprite> spark;
    int sparks = 10;

    static constexpr float kBannerSeconds = 0.25f;
    static constexpr float kSparkSeconds = 0.8f;
    /// World units the sparks fly out, and their size.
    static constexpr float kSparkReach = 1.3f, kSparkSize = 0.35f;

    /// The line for the goal of the 0-based `levelIndex` of `levelCount` levels.
    static std::string LineFor(int levelIndex, int levelCount);
    bool celebrated() const { return celebrated_; }

    void LateUpdate() override;

    static void Register();

private:
    void Celebrate(GameManager& gm);

    bool celebrated_ = false;
};

}  // namespace game
