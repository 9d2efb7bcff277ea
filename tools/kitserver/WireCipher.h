#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kitserver {

/// The backend's side of the kit's wire format, written on its own so that a
/// fault in the kit's cipher shows up as a refused request instead of
/// cancelling out: XXTEA over little-endian words with the plain length in a
/// last word, a key fitted to 16 bytes, and hex text. Bytes travel as
/// std::string. Stateless, thread-safe.
class WireCipher {
public:
    WireCipher() = delete;

    /// 4 * (ceil(n / 4) + 1) bytes for n > 0 plain bytes; empty stays empty.
    static std::string Encrypt(std::string_view plain, std::string_view key);
    /// The plain bytes, or nothing when the length word does not fit (wrong
    /// key, damaged or cut data).
    static std::optional<std::string> Decrypt(std::string_view cipher, std::string_view key);

    /// As Encrypt, with `lengthWord` in place of the true length: makes
    /// ciphertexts that a decipher must refuse.
    static std::string EncryptWithLengthWord(std::string_view plain, std::uint32_t lengthWord, std::string_view key);

    static std::string ToHex(std::string_view bytes, bool upperCase = false);
    /// Hex of either case and even length; nothing for anything else.
    static std::optional<std::string> FromHex(std::string_view hex);
};

}  // namespace kitserver
