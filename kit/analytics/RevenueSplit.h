#pragma once
#include <optional>
#include <string>
#include <vector>

namespace kit {

/// One entry of a remote revenue split list: [{"name": "...", "rate": 30}].
struct RevenueSeparation {
    std::string name;
    int rate = 0;  // percent
};

/// How the revenue reports choose between a primary and an alternative name.
class RevenueSplit {
public:
    /// The list in `text`; nullopt when it is empty, not JSON, not an array,
    /// or an entry is not an object or has a mistyped field (a missing field
    /// keeps its default). A rate outside 32 bits is mistyped.
    static std::optional<std::vector<RevenueSeparation>> Parse(const std::string& text);

    /// The rate of the last entry named exactly `primary` (0 when none).
    static int RateOf(const std::vector<RevenueSeparation>& list, const std::string& primary);

    /// Primary when draw < rate, else alternative; no list at all gives the
    /// primary. draw 0..99:
    ///   rate 30: draws 0..29 primary, 30..99 alternative
    ///   rate 0 or no entry: always alternative; rate >= 100: always primary
    static std::string Choose(const std::optional<std::vector<RevenueSeparation>>& list,
                              const std::string& primary, const std::string& alternative, int draw);
};

}  // namespace kit
