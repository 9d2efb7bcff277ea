/*
 * Walks the running level's map and puts a picture on each object whose collider, visibility and
 * kind allow it. LateUpdate waits for a map and hands each new one to Dress, which goes through
 * the tree depth first, picks a Choice per object and sizes the picture from the collider's face,
 * not from the drawn shape. Flip rings leave that path early for FaceRing, which measures the
 * turned box and hangs the picture on a child. Colliders are only read, so play is unaffected by
 * the pictures' sizes.
 */
#include "game/play/MapArt.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "game/play/BrokenWall.h"
#include "game/play/ButtonEvent.h"
#include "game/play/CoinPickup.h"
#include "game/play/EventWall.h"
#include "game/play/GameManager.h"
#include "game/play/Level25ButtonEvent.h"
#include "game/play/Map.h"
#include "game/play/Map28ButtonEvent.h"
#include "game/play/PlayTexts.h"
#include "game/play/Portal.h"
#include "game/play/Spring.h"
#include "game/play/Test.h"
#include "game/play/WallWalkerAndJumper.h"
#include "game/state/GameSet.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/SpriteRenderer.h"

namespace game {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

// The picture for one object: tiled repeats it over the face instead of stretching it once, and
// tinted colours it from the object's shape.
struct Choice {
    std::shared_ptr<platform::Sprite> sprite;
    bool tiled = false;
    bool tinted = false;
};

// The collider's face towards the camera, in local units.
bool FaceOf(const platform::Collider& c, Vector2* size, Vector2* offset) {
    *offset = {c.center.x, c.center.y};
    if (auto* box = dynamic_cast<const platform::BoxCollider*>(&c)) {
        *size = {box->size.x, box->size.y};
    } else if (auto* ball = dynamic_cast<const platform::SphereCollider*>(&c)) {
        *size = {2 * ball->radius, 2 * ball->radius};
    } else if (auto* cap = dynamic_cast<const platform::CapsuleCollider*>(&c)) {
        // A capsule is at least as long as its diameter: radius 0.5 with height 0.6 gives a length
        // of 1.0.
        const float len = std::max(cap->height, 2 * cap->radius);
        *size = cap->direction == 0 ? Vector2{len, 2 * cap->radius} : Vector2{2 * cap->radius, len};
    } else {
        // Other collider kinds have no face to measure, so their objects stay undressed.
        return false;
    }
    // A flat or negative extent would give an empty picture, so it counts as no face.
    return size->x > 0 && size->y > 0;
}

}  // namespace

void MapArt::LateUpdate() {
    GameManager* gm = GameSet::instance().gameManager.get();
    Map* map = gm ? gm->map : nullptr;
    if (!map || dressed_.get() == map) return;
    // Remembered before dressing, so later frames with this map return above and a new map copy is
    // dressed in its turn.
    dressed_ = platform::Handle<Map>(map);
    Dress(*map->gameObject());
}

// Objects that got their picture directly are skipped if this runs again, because they then have a
// SpriteRenderer.
int MapArt::Dress(GameObject& root) {
    int count = 0;
    // A balloon is known only by being some pump's Target2, so the set is filled before the walk,
    // which may reach a balloon before its pump.
    std::set<const GameObject*> balloons;
    for (Map28ButtonEvent* pump : root.GetComponentsInChildren<Map28ButtonEvent>(true))
        if (pump->Target2) balloons.insert(pump->Target2->gameObject());
    // A lambda cannot name itself, so it receives itself as self to recurse.
    auto visit = [&](auto& self, GameObject& go) -> void {
        // Children go first: dressing a balloon disables the shapes inside it that have no
        // picture, and a child visited after that would be passed over as hidden.
        for (platform::Transform* child : go.transform()->children()) self(self, *child->gameObject());
        if (go.GetComponent<platform::SpriteRenderer>()) return;
        auto* collider = go.GetComponent<platform::Collider>();
        auto* shape = go.GetComponent<platform::ShapeRenderer>();
        // A collider without a shape still qualifies; a shape rules the object out only when it is
        // disabled or fully transparent.
        if (!collider || (shape && (!shape->enabled() || shape->color.a <= 0))) return;
        // This comes before the plane check, which would turn away a ring standing out of the
        // view's plane. Without a flipRing picture a ring is treated like other objects.
        if (flipRing && go.GetComponent<Test>()) {
            if (FaceRing(go)) ++count;
            return;
        }
        // A picture lies in its object's own plane: one turned out of the view's
        // plane would show edge-on, so it keeps its drawn outline.
        if (std::fabs(go.transform()->forward().z) < 0.99f) return;
        Choice c;
        // The first match wins, so a spring tagged as a trap looks like a spring. Balloon, lamp
        // and fakeTrap are tested for a picture here: without one, a lamp with a box collider
        // falls through to ground. The other kinds stop at their own branch and, with no picture,
        // stay undressed.
        if (balloon && balloons.count(&go)) c = {balloon};
        else if (go.GetComponent<Spring>()) c = {spring};
        else if (go.GetComponent<ButtonEvent>() || go.GetComponent<Level25ButtonEvent>() ||
                 go.GetComponent<Map28ButtonEvent>())
            c = {floorButton};
        else if (go.GetComponent<BrokenWall>()) c = {brokenWall, true};
        else if (go.GetComponent<EventWall>()) c = {triggerWall, true};
        else if (go.GetComponent<CoinPickup>()) c = {coin};
        else if (go.GetComponent<Portal>()) c = {portal};
        else if (go.GetComponent<WallWalkerAndJumper>()) c = {walker};
        else if (go.CompareTag(PlayTexts::kGoalTag)) c = {goal};
        else if (go.CompareTag(PlayTexts::kTrapTag)) c = {trap, true};
        else if (lamp && go.CompareTag(PlayTexts::kLampTag)) c = {lamp};
        else if (fakeTrap && go.CompareTag(PlayTexts::kFakeTrapTag)) c = {fakeTrap, true};
        else if (go.CompareTag(PlayTexts::kWallTag)) c = {wall, true};
        else if (dynamic_cast<platform::BoxCollider*>(collider)) c = {ground, true, true};
        Vector2 size, offset;
        if (!c.sprite || !FaceOf(*collider, &size, &offset)) return;
        // A strip of spikes taller than wide stands up: upright spikes stacked in it would be cut to slivers.
        const bool standing = c.sprite == trap && sideTrap && size.y > size.x;
        // From here c.sprite no longer equals trap, so the tile choice below tests standing before
        // spiky.
        if (standing) c.sprite = sideTrap;
        auto* sr = go.AddComponent<platform::SpriteRenderer>();
        sr->sprite = c.sprite;
        sr->size = size;
        sr->offset = offset;
        // Spikes repeat along the trap at their own height, so a long trap is a row, not a smear;
        // a standing strip repeats at its width, so no repeat is cut across.
        const bool spiky = c.sprite == trap || c.sprite == fakeTrap;
        // With tile 0.5, a trap of 3 x 0.4 repeats every 0.4 units, while one of 3 x 0.2 uses the
        // lower limit of 0.25, which keeps very thin traps from getting a mass of tiny spikes.
        // Zero stands for a picture that is not tiled.
        sr->tile = !c.tiled ? 0.0f
                   : standing ? size.x
                   : spiky    ? std::max(std::min(size.x, size.y), tile * 0.5f)
                              : tile;
        // Each channel moves towards white by groundLighten and alpha is kept: at 0.45, a red of
        // 0.2 becomes 0.2 + 0.8 * 0.45 = 0.56. Ground without a shape keeps the renderer's own
        // colour.
        if (c.tinted && shape) {
            const Color k = shape->color;
            const float t = groundLighten;
            sr->color = {k.r + (1 - k.r) * t, k.g + (1 - k.g) * t, k.b + (1 - k.b) * t, k.a};
        }
        // The balloon's skin is inside its picture; its flat outline would show through.
        if (c.sprite == balloon)
            for (auto* inner : go.GetComponentsInChildren<platform::ShapeRenderer>(true))
                if (inner != shape && !inner->GetComponent<platform::SpriteRenderer>()) inner->set_enabled(false);
        ++count;
    };
    visit(visit, root);
    return count;
}

// Returns false before creating anything if the ring has no box or no visible extent, so a failed
// ring keeps its outline and is not counted.
bool MapArt::FaceRing(GameObject& ring) {
    auto* box = ring.GetComponent<platform::BoxCollider>();
    if (!box) return false;
    // The turned box's extent across the view: each local axis's share of world x and y.
    const platform::Transform* t = ring.transform();
    const platform::Vector3 half = box->size * 0.5f, r = t->right(), u = t->up(), f = t->forward();
    // A box of 1 x 0.2 x 1 turned 90 degrees about x has its forward axis along world y, so the
    // height is 2 * 0.5 = 1, not 0.2.
    const Vector2 size{2 * (std::fabs(r.x) * half.x + std::fabs(u.x) * half.y + std::fabs(f.x) * half.z),
                       2 * (std::fabs(r.y) * half.x + std::fabs(u.y) * half.y + std::fabs(f.y) * half.z)};
    if (size.x <= 0 || size.y <= 0) return false;
    GameObject* face = GameObject::Create(std::string(kRingFaceName));
    face->transform()->SetParent(ring.transform(), false);
    // World position and rotation are set after parenting, so the ring's own turn does not tilt
    // the face. The box centre is used because it may lie away from the ring's origin.
    face->transform()->set_position(t->TransformPoint(box->center));
    face->transform()->set_rotation(platform::Quaternion::identity());
    auto* sr = face->AddComponent<platform::SpriteRenderer>();
    sr->sprite = flipRing;
    sr->size = size;
    // Hiding the outline also makes a further Dress pass over this ring, which has no
    // SpriteRenderer of its own.
    if (auto* shape = ring.GetComponent<platform::ShapeRenderer>()) shape->set_enabled(false);
    return true;
}

// Each picture slot and both tuning numbers are registered by name; a new slot needs a line here
// as well as a branch in Dress.
void MapArt::Register() {
    platform::ComponentRegistry::Get()
        .Register<MapArt>("MapArt")
        .Field("ground", &MapArt::ground)
        .Field("wall", &MapArt::wall)
        .Field("trap", &MapArt::trap)
        .Field("goal", &MapArt::goal)
        .Field("coin", &MapArt::coin)
        .Field("floorButton", &MapArt::floorButton)
        .Field("spring", &MapArt::spring)
        .Field("brokenWall", &MapArt::brokenWall)
        .Field("triggerWall", &MapArt::triggerWall)
        .Field("portal", &MapArt::portal)
        .Field("walker", &MapArt::walker)
        .Field("balloon", &MapArt::balloon)
        .Field("flipRing", &MapArt::flipRing)
        .Field("lamp", &MapArt::lamp)
        .Field("fakeTrap", &MapArt::fakeTrap)
        .Field("sideTrap", &MapArt::sideTrap)
        .Field("tile", &MapArt::tile)
        .Field("groundLighten", &MapArt::groundLighten);
}

}  // namespace game
