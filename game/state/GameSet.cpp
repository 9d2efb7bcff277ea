#include "game/state/GameSet.h"

namespace game {

void GameSet::DealData(std::span<std::uint8_t> pData) {
    std::size_t k = 0;
    for (std::size_t i = 0; i < pData.size(); i += 500) {
        pData[i] ^= kBundleKey[k];
        k = (k + 1) % kBundleKey.size();
    }
}

}  // namespace game
