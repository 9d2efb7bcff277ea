#pragma once
#include <memory>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

namespace game {

class Map;

/// Dresses the running level's map in pictures, so level templates keep only
/// their layout: each object with a collider gets a SpriteRenderer chosen by
/// its gimmick component, else by its tag, else the ground picture tinted by
/// its shape colour. An object that already has a SpriteRenderer (set by its
/// template), a hidden shape (disabled or transparent) or no picture for its
/// kind keeps what it has. A trap taller than wide gets the standing
/// spikes (sideTrap). A pumped balloon's picture covers its skin; a flip
/// ring, turned out of the view's plane, gets its picture on a child that faces
/// the view. Runs once per map copy, after the level start.
class MapArt : public platform::Component {
public:
    std::shared_ptr<platform::Sprite> ground, wall, trap, goal, coin, floorButton, spring, brokenWall, triggerWall,
        portal, walker, balloon, flipRing, lamp, fakeTrap, sideTrap;
    /// Local units per repeat of the tiled pictures (ground, walls, traps).
    float tile = 0.5f;
    /// How far the ground's shape colour is lightened before it tints the picture.
    float groundLighten = 0.45f;

    void LateUpdate() override;
    /// Adds the pictures under `root`; returns how many objects got one.
    int Dress(platform::GameObject& root);

    static void Register();

    /// Name of the child that carries a flip ring's picture.
    static constexpr std::string_view kRingFaceName = "RingFace";

private:
    bool FaceRing(platform::GameObject& ring);

    platform::Handle<Map> dressed_;
};

}  // namespace game
