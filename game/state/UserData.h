#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/state/SetData.h"

namespace game {

/// The player record: progress and settings, kept whole in the save file.
/// GameSet saves it whenever it changes (checked at the end of each frame).
struct UserData {
    SetData setData;
    std::int32_t coinCount = 0;
    /// 0-based index into Matter::AllMapName.
    std::int32_t levelIndex = 0;
    std::int32_t reservedNumber = 0;
    bool reservedFlag = false;
    bool reservedFlagOn = true;
    /// Show the in-game interface groups.
    bool switchUI = true;

    /// Adds `value` as given, with no check of sign or limit (wraps like the
    /// 32-bit counter it is rather than overflowing).
    void Add_Coin(std::int32_t value);
    /// Takes `value` when the balance is at least `value`; otherwise nothing.
    void Pay_Coin(std::int32_t value);
    bool Buyable_Coin(std::int32_t value) const;

    nlohmann::json ToJson() const;
    /// The record stored in `j`: an object whose present fields have the right
    /// kinds (missing ones keep their defaults). Anything else gives nullopt
    /// with the reason in *error.
    static std::optional<UserData> FromJson(const nlohmann::json& j, std::string* error = nullptr);

    bool operator==(const UserData&) const = default;
};

}  // namespace game
