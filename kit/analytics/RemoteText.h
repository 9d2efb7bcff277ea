#pragma once
#include <string>

namespace kit {

/// Typed reads of remote-configuration texts.
struct RemoteText {
    /// `text` without leading and trailing blanks.
    static std::string Trim(const std::string& text);
    /// A 32-bit integer with an optional sign and surrounding blanks ("12",
    /// " -3 "); nothing for "1.5", "abc" or a number outside 32 bits.
    static bool ParseInt(const std::string& text, int& out);
    /// "true" or "false" in any letter case, surrounding blanks allowed.
    static bool ParseBool(const std::string& text, bool& out);
};

}  // namespace kit
