#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace platform {

/// JSON from outside the program (save files, scenes, templates, manifests,
/// remote documents). The copy, the writer and our own readers of a document
/// walk it recursively, so a document nested deeper than kMaxJsonDepth arrays
/// and objects is refused before it is parsed: no reader ever sees one.
/// The limit leaves ample room for real data (a level's object tree uses about
/// 3 levels per level of children).
inline constexpr int kMaxJsonDepth = 128;

/// Whether `text` nests arrays and objects at most `maxDepth` deep (strings
/// are skipped). Text that is not JSON may pass; parsing rejects it then.
bool JsonDepthWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

/// Parses `text`; nullopt with the reason in *error for text that is not JSON
/// or is nested deeper than `maxDepth`. Never throws.
std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, std::string* error = nullptr,
                                               int maxDepth = kMaxJsonDepth);
/// The same, keeping objects' members in the order written (for fields whose
/// order a peer signs or shows), in time linear in the members.
std::optional<nlohmann::ordered_json> ParseBoundedOrderedJson(std::string_view text, std::string* error = nullptr,
                                                              int maxDepth = kMaxJsonDepth);

/// A JSON number as a value of `T` when it is an integer in T's range; nullopt
/// for any other value (fractions, strings, out-of-range numbers: never cut).
template <typename T> std::optional<T> JsonInteger(const nlohmann::json& v) {
    static_assert(std::is_integral_v<T>);
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (i < 0 || static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                return std::nullopt;
        } else {
            if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
                i > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
                return std::nullopt;
        }
        return static_cast<T>(i);
    }
    return std::nullopt;
}

}  // namespace platform
