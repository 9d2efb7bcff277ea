#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kit {

/// The kit's block cipher: standard XXTEA (Corrected Block TEA) with a byte
/// front that fixes the key to 16 bytes and carries the plain length in a last
/// word. A file and wire format: other tools of the kit read it back exactly.
///
/// Bytes travel as std::string / std::string_view (text is its UTF-8 bytes).
/// Words are packed little-endian whatever the processor. Encrypt of n > 0
/// bytes gives 4 * (ceil(n / 4) + 1) bytes; empty stays empty. Decrypt gives
/// the plain bytes or nothing (wrong key, damaged or truncated data), never a
/// part of them. Thread-safe (no state).
class ZBXXTEA {
public:
    ZBXXTEA() = delete;

    static constexpr std::uint32_t Delta = 0x9E3779B9u;

    static std::string Encrypt(std::string_view data, std::string_view key);
    static std::optional<std::string> Decrypt(std::string_view data, std::string_view key);

    static std::string EncryptToBase64String(std::string_view data, std::string_view key);
    /// Decrypt's bytes as text (UTF-8 as it stands).
    static std::optional<std::string> DecryptToString(std::string_view data, std::string_view key);
    /// Nothing also for text that is not standard padded Base64.
    static std::optional<std::string> DecryptBase64String(std::string_view base64, std::string_view key);
    static std::optional<std::string> DecryptBase64StringToString(std::string_view base64, std::string_view key);

    /// The key as four words: its first 16 bytes, zero-padded when shorter.
    static std::array<std::uint32_t, 4> FixKey(std::string_view key);
    /// The block function in place; fewer than two words are left unchanged.
    static void EncryptWords(std::span<std::uint32_t> v, const std::array<std::uint32_t, 4>& k);
    static void DecryptWords(std::span<std::uint32_t> v, const std::array<std::uint32_t, 4>& k);
};

}  // namespace kit
