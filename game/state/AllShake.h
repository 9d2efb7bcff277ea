#pragma once
#include <cstdint>

namespace game {

/// Kinds of vibration request (GameSet::Shake).
enum class AllShake : std::int32_t { btn = 0, lit = 1, tips = 2 };

}  // namespace game
