/*
 * Copies text byte by byte, spelling control bytes out, so a newline becomes the four characters
 * \x0a.
 */
#include "platform/core/LogText.h"

#include <spdlog/fmt/fmt.h>

namespace platform {

std::string LogText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and be
        // escaped too.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f)
            out += fmt::format("\\x{:02x}", c);
        else
            out.push_back(ch);
    }
    return out;
}

}  // namespace platform
