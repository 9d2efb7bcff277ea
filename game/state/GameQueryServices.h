#pragma once
#include <string>

#include "platform/assets/IBuildinQueryServices.h"

namespace game {

/// Answers the package's built-in file queries from the built-in file list.
class GameQueryServices : public platform::IBuildinQueryServices {
public:
    /// When set, a built-in file counts only with the same CRC text. Nothing sets it.
    static inline bool checkFileCrc = false;

    bool Query(const std::string& packageName, const std::string& fileName, const std::string& fileCRC) override;
};

}  // namespace game
