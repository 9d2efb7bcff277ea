/*
 * Gives the two skin kinds explicit 32-bit values, so reordering the names leaves their numbers
 * unchanged.
 */
#pragma once
#include <cstdint>

namespace game {

enum class SkinKind : std::int32_t { Cash = 0, AD = 1 };

}  // namespace game
