/*
 * Converts between raw bytes and hexadecimal text; decoding pads, upper-cases and hands each
 * character to HexToDec, whose exception passes straight to the caller.
 */
#include "kit/core/ZBConvertUtils.h"

#include <cctype>

namespace kit {

std::string ZBConvertUtils::BytesToHexString(std::string_view bytes, bool isUpperCase) {
    const char* digits = isUpperCase ? UpperHexDigits : LowerHexDigits;
    std::string out;
    out.reserve(bytes.size() * 2);
    // Unsigned, so that a byte of 0x80 or more still gives indexes of 0 to 15; 0xAF appends
    // digits[10], then digits[15].
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

std::string ZBConvertUtils::HexStringToBytes(std::string_view hexString) {
    if (IsSpace(hexString)) return {};
    std::string text(hexString);
    // Pairs are formed from the front, so the padding digit goes there: "ABC" becomes "0ABC" and
    // yields 0x0A, 0xBC.
    if (text.size() % 2 != 0) text.insert(text.begin(), '0');
    std::string out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexToDec(static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))));
        const int low = HexToDec(static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1]))));
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

int ZBConvertUtils::HexToDec(char hexChar) {
    if (hexChar >= '0' && hexChar <= '9') return hexChar - '0';
    if (hexChar >= 'A' && hexChar <= 'F') return hexChar - 'A' + 10;
    throw std::invalid_argument("not a hexadecimal digit");
}

bool ZBConvertUtils::IsSpace(std::string_view s) {
    for (unsigned char c : s)
        if (!std::isspace(c)) return false;
    return true;
}

}  // namespace kit
