/*
 * Copies the local x and y of an object's Transform into its RectTransform's anchored position on
 * each LateUpdate, dropping z; without a RectTransform it does nothing.
 */
#include "game/play/CoinCopy.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace game {

void CoinCopy::LateUpdate() {
    auto* rect = GetComponent<platform::RectTransform>();
    if (!rect) return;
    const platform::Vector3 p = transform()->localPosition();
    rect->anchoredPosition = platform::Vector2(p.x, p.y);
}

void CoinCopy::Register() { platform::ComponentRegistry::Get().Register<CoinCopy>("CoinCopy"); }

}  // namespace game
