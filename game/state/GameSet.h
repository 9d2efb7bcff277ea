#pragma once
#include <array>
#include <cstdint>
#include <span>

namespace game {

/// The game's process-wide state: the player record, the configuration asset,
/// the running level and sound player, and small utilities.
class GameSet {
public:
    /// Key of the stored-bundle transform. Bundles stored with one key restore
    /// only with the same key, so the build and the game share this table.
    static constexpr std::array<std::uint8_t, 6> kBundleKey{0x5a, 0x3c, 0xa7, 0x19, 0xe4, 0x6b};

    /// Stored-bundle transform, in place and its own inverse: the first byte of
    /// every block of 500 is combined with a key byte chosen by block number.
    /// Thread-safe (touches only `pData`).
    static void DealData(std::span<std::uint8_t> pData);
};

}  // namespace game
