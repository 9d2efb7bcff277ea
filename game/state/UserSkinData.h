#pragma once
#include <cstdint>
#include <string>

namespace game {

/// A skin record; not part of the save file.
struct UserSkinData {
    std::string text;
    bool flag = false;
    std::int32_t number = 0;
};

}  // namespace game
