#pragma once

namespace kit {

/// The source chosen by price comparison (the ads manager's enumeration).
enum class ZBRevenueAdsType { Topon = 0, MaxSpare = 1, Max = 2, H5 = 3, Admob = 4, Null = 5 };  // NULL is taken by the C library

}  // namespace kit
