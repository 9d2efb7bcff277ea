/*
 * Parses trimmed configuration texts into integers and booleans, writing the output only on
 * success, so a caller's default survives a failed read.
 */
#include "kit/analytics/RemoteText.h"

#include <cctype>
#include <charconv>

namespace kit {

std::string RemoteText::Trim(const std::string& s) {
    // The casts to unsigned char below are needed because isspace is undefined for negative char
    // values.
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool RemoteText::ParseInt(const std::string& text, int& out) {
    std::string t = Trim(text);
    const char* begin = t.data();
    if (!t.empty() && t[0] == '+') {
        // Once the plus is skipped, from_chars would accept a minus, so "+-3" is turned down here.
        if (t.size() > 1 && t[1] == '-') return false;
        ++begin;
    }
    int value = 0;
    auto res = std::from_chars(begin, t.data() + t.size(), value);
    if (res.ec != std::errc() || res.ptr != t.data() + t.size() || begin == t.data() + t.size()) return false;
    out = value;
    return true;
}

bool RemoteText::ParseBool(const std::string& text, bool& out) {
    std::string t = Trim(text);
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (t == "true") return out = true, true;
    if (t == "false") return out = false, true;
    return false;
}

}  // namespace kit
