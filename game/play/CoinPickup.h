#pragma once
#include <cstdint>

#include "platform/engine/Component.h"

namespace game {

/// A coin on a level map: a trigger that, when the character enters it, adds
/// `value` coins to the player record, sends that many coin copies (at most the
/// counter's cap) from the pickup's place on screen to the coin label, counts
/// the label up when the last one arrives, and switches its own object off.
/// Taken once. Missing scene pieces (level, label, coin template, camera) are
/// logged once; the coins are added all the same.
class CoinPickup : public platform::Component {
public:
    /// Coins this pickup is worth.
    std::int32_t value = 1;

    /// Shows the record's coins on the label as the level starts.
    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

    bool taken() const { return taken_; }

    static void Register();

private:
    void Fly();

    bool taken_ = false;
};

}  // namespace game
