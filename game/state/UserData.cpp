/*
 * Does the coin arithmetic of the player record and converts the record to and from JSON. FromJson
 * starts from a default record, overwrites the fields it finds and gives up at the first bad one.
 * ToJson must use the same keys, as a key that reading does not know is ignored and its field
 * falls back to the default.
 */
#include "game/state/UserData.h"

#include <limits>

namespace game {
namespace {
// Unsigned arithmetic wraps, while signed overflow would be undefined: 2147483647 + 1 gives
// -2147483648.
std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
// Returns false so that a reader can store the reason and fail in one statement; `error` may be
// null.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}
// A missing key is a success and leaves `out` as it was. A number written as 3.0 is refused, since
// it is stored as floating point.
bool ReadInt(const nlohmann::json& j, const char* key, std::int32_t& out, std::string* error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number_integer()) return Fail(error, std::string(key) + " is not a whole number");
    // Unsigned values are compared as unsigned: read as int64, 18446744073709551615 would become
    // -1 and pass the range test.
    if (it->is_number_unsigned() ? it->get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()
                                 : (it->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                    it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()))
        return Fail(error, std::string(key) + " is out of range");
    out = static_cast<std::int32_t>(it->get<std::int64_t>());
    return true;
}
bool ReadBool(const nlohmann::json& j, const char* key, bool& out, std::string* error) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) return Fail(error, std::string(key) + " is not true or false");
    out = it->get<bool>();
    return true;
}
}  // namespace

void UserData::Add_Coin(std::int32_t value) { coinCount = WrapAdd(coinCount, value); }

void UserData::Pay_Coin(std::int32_t value) {
    if (coinCount >= value) coinCount = WrapSub(coinCount, value);
}

// The same test as in Pay_Coin, so a payment made straight after a true answer goes through. An
// equal balance is enough: 100 coins buy something for 100.
bool UserData::Buyable_Coin(std::int32_t value) const { return coinCount >= value; }

nlohmann::json UserData::ToJson() const {
    return {{"setData", setData.ToJson()},       {"coinCount", coinCount},   {"levelIndex", levelIndex},
            {"reservedNumber", reservedNumber},  {"reservedFlag", reservedFlag}, {"reservedFlagOn", reservedFlagOn},
            {"switchUI", switchUI}};
}

std::optional<UserData> UserData::FromJson(const nlohmann::json& j, std::string* error) {
    if (!j.is_object()) {
        Fail(error, "the record is not an object");
        return std::nullopt;
    }
    UserData u;
    if (auto it = j.find("setData"); it != j.end()) {
        auto s = SetData::FromJson(*it, error);
        if (!s) return std::nullopt;
        u.setData = *s;
    }
    // The chain stops at the first failure, so the reason names the first bad field in this order.
    if (!ReadInt(j, "coinCount", u.coinCount, error) || !ReadInt(j, "levelIndex", u.levelIndex, error) ||
        !ReadInt(j, "reservedNumber", u.reservedNumber, error) || !ReadBool(j, "reservedFlag", u.reservedFlag, error) ||
        !ReadBool(j, "reservedFlagOn", u.reservedFlagOn, error) || !ReadBool(j, "switchUI", u.switchUI, error))
        return std::nullopt;
    return u;
}

}  // namespace game
