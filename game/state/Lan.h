#pragma once
#include <cstdint>

namespace game {

/// Language.
enum class Lan : std::int32_t { CN = 0, EN = 1 };

}  // namespace game
