#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Digests, encodings, checksums and GUIDs, over OpenSSL's libcrypto and zlib.
/// All functions are thread-safe and never throw (beyond std::bad_alloc).
/// Hex output is always lower case.
class Crypto {
public:
    Crypto() = delete;

    static std::string Md5Hex(std::string_view data);
    static std::string Sha1Hex(std::string_view data);
    static std::string Sha256Hex(std::string_view data);

    /// The 16 raw bytes of the MD5 digest (for byte formats that embed it).
    static std::string Md5Raw(std::string_view data);

    /// Digest of a file's contents, read in chunks (any size). nullopt when the
    /// file cannot be opened or read (missing, a folder, no permission, I/O error).
    static std::optional<std::string> Md5HexOfFile(const std::string& path);
    static std::optional<std::string> Sha256HexOfFile(const std::string& path);

    /// Standard Base64 (RFC 4648 section 4: A-Z a-z 0-9 + /) with '=' padding, no line breaks.
    static std::string Base64Encode(std::string_view bytes);

    /// Strict decoder for what Base64Encode produces. Leading and trailing ASCII
    /// whitespace (space, \t, \r, \n) is stripped first, so a text ending in a
    /// newline decodes; whitespace anywhere else is an error. Rejected, with a
    /// message in *error: characters outside the standard alphabet (including the
    /// URL-safe '-' and '_'), a length that is not a multiple of 4 (unpadded
    /// input), '=' anywhere but the last one or two places, and non-zero bits in
    /// the padding (non-canonical encodings such as "Zh==").
    static std::optional<std::string> Base64Decode(std::string_view text, std::string* error = nullptr);

    /// zlib's CRC-32 (the one of zip, gzip and PNG). The seed is the CRC of the
    /// data before, so Crc32(b, Crc32(a)) == Crc32(a + b); start with 0.
    static std::uint32_t Crc32(std::string_view data, std::uint32_t seed = 0);

    /// A random (version 4, RFC 9562) GUID from OpenSSL's RAND_bytes, as 36
    /// lower-case characters: xxxxxxxx-xxxx-4xxx-[89ab]xxx-xxxxxxxxxxxx.
    static std::string NewGuid();

    /// HMAC-SHA-256 (RFC 2104 / RFC 4231) of data under key, as lower-case hex.
    static std::string HmacSha256Hex(std::string_view key, std::string_view data);
};

}  // namespace platform
