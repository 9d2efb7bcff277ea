#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace kit {

/// Bytes to hexadecimal text and back.
class ZBConvertUtils {
public:
    ZBConvertUtils() = delete;

    static constexpr const char* UpperHexDigits = "0123456789ABCDEF";
    static constexpr const char* LowerHexDigits = "0123456789abcdef";

    /// Two digits per byte, high half first; empty for no bytes.
    static std::string BytesToHexString(std::string_view bytes, bool isUpperCase);
    /// The bytes of hex text (either case; an odd length gets a '0' in front);
    /// empty for blank text. Throws std::invalid_argument on a non-hex character.
    static std::string HexStringToBytes(std::string_view hexString);
    /// 0-15 for a hex digit (upper case); throws std::invalid_argument otherwise.
    static int HexToDec(char hexChar);
    /// True for text that is empty or only white space.
    static bool IsSpace(std::string_view s);
};

}  // namespace kit
