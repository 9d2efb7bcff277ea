#pragma once
#include <cstdint>
#include <string_view>

namespace kit {

/// The game's interstitial slot. A slot's value is its index in the remote
/// rules array; its member name is part of its stored keys.
/// NULL is a macro of the C library: the member is spelt Null, its name text stays "NULL".
enum class ZBIVADType : std::int32_t { Null = -1, IV1 = 0, IV2 = 1, IV3 = 2, IV4 = 3, IV5 = 4, IV6 = 5, IV7 = 6, IV8 = 7 };

/// "NULL", "IV1" ... "IV8"; "NULL" for a value outside the enumeration.
constexpr std::string_view MemberName(ZBIVADType type) {
    constexpr std::string_view names[] = {"IV1", "IV2", "IV3", "IV4", "IV5", "IV6", "IV7", "IV8"};
    const auto v = static_cast<std::int32_t>(type);
    return v >= 0 && v < 8 ? names[v] : std::string_view("NULL");
}

}  // namespace kit
