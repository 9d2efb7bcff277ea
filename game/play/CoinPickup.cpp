/*
 * Credits the coins of a touched pickup to the player record at once and shows them afterwards as
 * copies flying to the coin label. OnTriggerEnter drives it: it latches the pickup, adds the
 * coins, calls Fly and hides the object. Fly only handles the display and gives up with a warning
 * when a scene piece is missing, so the record never depends on it. The label is counted up by the
 * level's CanUpDateCoin, once at Start and again from the callback handed to FlyObj.
 */
#include "game/play/CoinPickup.h"

#include <string>
#include <vector>

#include "game/play/GameManager.h"
#include "game/play/LevelServices.h"
#include "game/play/PlayTexts.h"
#include "game/state/Matter.h"
#include "game/state/ResourceManager.h"
#include "game/state/UserData.h"
#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

/// Screen pixels to the units the copies under `node` move in: canvas units from
/// the canvas's bottom-left corner, so the scatter is the same on every screen.
platform::Vector3 ScreenToCanvas(float x, float y, const platform::GameObject* node) {
    const platform::Canvas* canvas = platform::RectTransform::CanvasOf(node);
    // A scale factor of 2 turns pixel (1080, 600) into (540, 300). Without a canvas the factor is
    // 1 and pixels pass through unchanged.
    const float sf = canvas ? canvas->scaleFactor() : 1.0f;
    return {x / sf, y / sf, 0};
}

}  // namespace

void CoinPickup::Start() {
    if (GameManager* gm = LevelServices::Manager()) gm->CanUpDateCoin();
}

void CoinPickup::OnTriggerEnter(platform::Collider& other) {
    if (taken_ || !other.gameObject()->CompareTag(PlayTexts::kPlayerTag)) return;
    taken_ = true;
    // The record is credited before Fly, whose early return would otherwise lose the coins.
    LevelServices::Record()->Add_Coin(value);
    Fly();
    gameObject()->SetActive(false);
}

void CoinPickup::Fly() {
    GameManager* gm = LevelServices::Manager();
    const Matter* matter = LevelServices::Config();
    platform::Camera* camera = platform::Camera::main();
    platform::GameObject* coin = nullptr;
    if (matter && !matter->FlyCashName.empty())
        coin = ResourceManager::Instance()->LoadPrefabSync<platform::GameObject>(matter->FlyCashName);

    // Gathers every missing piece first, so one warning names them all. The label and layer are
    // only looked at when there is a level to ask.
    std::vector<std::string> missing;
    if (!gm) missing.emplace_back("no running level");
    if (gm && !gm->CashLab) missing.emplace_back("no coin label");
    if (gm && !gm->TopUINode) missing.emplace_back("no top UI layer");
    if (!coin) missing.emplace_back("no coin template '" + (matter ? matter->FlyCashName : std::string()) + "'");
    if (!camera) missing.emplace_back("no main camera");
    if (!missing.empty()) {
        std::string why;
        for (const std::string& m : missing) why += (why.empty() ? "" : ", ") + m;
        platform::Log::Warningf("CoinPickup on '{}': {}; the coins are added without flying", gameObject()->name(), why);
        return;
    }

    const platform::GameObject* layer = gm->TopUINode->gameObject();
    const platform::Vector3 onScreen = camera->WorldToScreenPoint(transform()->position());
    const platform::Vector3 start = ScreenToCanvas(onScreen.x, onScreen.y, layer);
    // The label's world rect takes the same conversion as the camera's screen point, which relies
    // on the canvas measuring its world space in screen pixels.
    const platform::Vector2 labelCentre = platform::RectTransform::WorldRectOf(gm->CashLab->gameObject()).center();
    const platform::Vector3 end = ScreenToCanvas(labelCentre.x, labelCentre.y, layer);
    // The flight outlasts this call and the level may be unloaded meanwhile; the handle then tests
    // false and the callback does nothing.
    platform::Handle<GameManager> level(gm);
    gm->FlyObj(coin->transform(), value, start, end, [level] {
        if (level) level->CanUpDateCoin();
    });
}

void CoinPickup::Register() {
    platform::ComponentRegistry::Get().Register<CoinPickup>("CoinPickup").Field("value", &CoinPickup::value);
}

}  // namespace game
