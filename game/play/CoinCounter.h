#pragma once
#include <cstdint>
#include <functional>

#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

namespace platform {
class Component;
class Text;
class Transform;
}  // namespace platform

namespace game {

/// The coin animations of the in-game screen, run on behalf of the level's
/// GameManager (the host): counting the coin label up to the record's coins,
/// and bursts of flying copies of a screen object. Both only read the record.
/// Everything they start ends with the host or with the objects it moves.
class CoinCounter {
public:
    CoinCounter() = delete;

    /// Most copies one FlyObj makes.
    static constexpr int kMaxFlyingCopies = 30;
    /// Scatter offsets are whole numbers in [kScatterMin, kScatterMax].
    static constexpr int kScatterMin = -200;
    static constexpr int kScatterMax = 199;
    static constexpr float kCountSeconds = 1.0f;
    static constexpr float kScatterSeconds = 0.5f;
    static constexpr float kFlightSeconds = 1.0f;

    /// Tweens `shownCoins` (a field of `host`, which must outlive the tween's
    /// reads: the tween is tied to `host`) from its value when the tween starts
    /// to the record's coins as read now, over 1 s, writing each value to `label`
    /// (may be null). On completion `shownCoins` takes the record's coins read
    /// again then; the label keeps its last text.
    static platform::Tween CanUpDateCoin(platform::Component* host, std::int32_t& shownCoins, platform::Text* label);

    /// Sends min(value, 30) copies of `what` from `startPos` under `parent`, one
    /// per frame (copy 0 during the call, on frame delays of `host`): each
    /// scatters to a random point within -200..199 of `startPos` in x and y (z 0)
    /// in 0.5 s, then flies to `endPos` in 1 s and is destroyed there. `call`
    /// (may be empty) runs once, when the last copy arrives. Nothing happens for
    /// a value below 1 or a missing host, template or parent (logged).
    static void FlyObj(platform::Component* host, platform::Transform* parent, platform::Transform* what,
                       std::int32_t value, const platform::Vector3& startPos, const platform::Vector3& endPos,
                       std::function<void()> call);

    /// A scatter offset: a whole number drawn uniformly from kScatterMin to kScatterMax.
    static int RandomOffset();
    /// The scatter point of a copy for offsets dx, dy: z is 0, whatever startPos.z.
    static platform::Vector3 ScatterPoint(const platform::Vector3& startPos, int dx, int dy);
};

}  // namespace game
