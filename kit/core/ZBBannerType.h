#pragma once
#include <cstdint>

namespace kit {

/// The AdMob banner slot a banner request asks for (the ads manager's enumeration;
/// kept here so the facade can take it).
enum class ZBBannerType : std::int32_t { Normal = 0, Collapsible = 1 };

}  // namespace kit
