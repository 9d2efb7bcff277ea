#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

/// The key=value reader of the kit's configuration text.
///
/// One pair per line (split at line feeds; surrounding white space trimmed,
/// so a carriage return goes too). Blank lines are skipped. "k = v" gives
/// k -> v, a line without '=' gives the key with an empty value, a later line
/// with the same key replaces the value. A line with more than one '=' is
/// dropped, with an engine log line naming its key and line. No comments.
class ZBProperties {
public:
    ZBProperties() = delete;

    using Pairs = std::vector<std::pair<std::string, std::string>>;
    /// A dropped line: its number (from 1) and the key before its first '='.
    struct DroppedLine {
        std::size_t line = 0;
        std::string key;
        bool operator==(const DroppedLine&) const = default;
    };

    /// The pairs in the order their keys first appear.
    static Pairs Load(std::string_view file, std::vector<DroppedLine>* dropped = nullptr);
    /// `s` without leading and trailing ASCII white space.
    static std::string_view Trim(std::string_view s);
};

}  // namespace kit
