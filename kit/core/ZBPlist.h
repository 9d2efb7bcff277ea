#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/core/PlayerPrefPair.h"

namespace kit {

/// The property-list reader of the kit's configuration: a dictionary at the
/// top level, one pair per entry in file order; a real becomes a 32-bit float.
class ZBPlist {
public:
    ZBPlist() = delete;

    /// The pairs of a binary or XML property list; nothing, with the reason in
    /// *error, when it is damaged or its top level is not a dictionary.
    static std::optional<std::vector<PlayerPrefPair>> ReadPairs(std::string_view bytes, std::string* error = nullptr);
};

}  // namespace kit
