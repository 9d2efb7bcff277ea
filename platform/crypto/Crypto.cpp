/*
 * Computes digests, HMAC-SHA-256, CRC-32, random GUIDs and strict Base64 on top of OpenSSL and
 * zlib. The digest functions are thin wrappers that pick an algorithm: DigestRaw hashes memory in
 * one call, DigestHex spells its result in hex, and DigestHexOfFile streams a file. Failure shows
 * in the return value: an empty string from the in-memory digests and the HMAC, nullopt from the
 * file digests and Base64Decode. Calls share no changing state of their own.
 */
#include "platform/crypto/Crypto.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <random>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <zlib.h>

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Two lowercase digits per byte, high half first: 0x4f becomes "4f".
std::string ToHex(const unsigned char* bytes, std::size_t n) {
    std::string out;
    out.resize(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = kHexDigits[bytes[i] >> 4];
        out[2 * i + 1] = kHexDigits[bytes[i] & 0x0f];
    }
    return out;
}

// One-shot digest. EVP_Digest only fails on allocation failure or a missing
// algorithm; then the result is empty (callers compare against known digests,
// so an empty string can never pass for a real one).
std::string DigestRaw(const EVP_MD* md, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (md == nullptr || EVP_Digest(data.data(), data.size(), out, &len, md, nullptr) != 1) {
        Log::Error("Crypto: digest failed (OpenSSL EVP_Digest)");
        return {};
    }
    return std::string(reinterpret_cast<const char*>(out), len);
}

std::string DigestHex(const EVP_MD* md, std::string_view data) {
    // A failed digest is empty here and stays empty in hex.
    std::string raw = DigestRaw(md, data);
    return ToHex(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
}

struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// Closes the descriptor on each way out of DigestHexOfFile, including the early returns.
struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};

std::optional<std::string> DigestHexOfFile(const EVP_MD* md, const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    FdCloser closer{fd};
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) return std::nullopt;
    // Read in 64 KiB pieces, so memory use does not grow with the file.
    std::array<unsigned char, 64 * 1024> buf;
    for (;;) {
        ssize_t n = ::read(fd, buf.data(), buf.size());
        if (n < 0) {
            // A signal interrupted the read before any data arrived, so it is simply tried again.
            if (errno == EINTR) continue;
            return std::nullopt;  // EISDIR for a folder, EIO, ...
        }
        if (n == 0) break;
        // read may deliver less than a full buffer; only the n bytes just read are hashed.
        if (EVP_DigestUpdate(ctx.get(), buf.data(), static_cast<std::size_t>(n)) != 1) return std::nullopt;
    }
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx.get(), out, &len) != 1) return std::nullopt;
    return ToHex(out, len);
}

constexpr char kB64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// -1: not in the alphabet.
int B64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Lets a caller set the message and return nullopt in one statement; error may be null.
std::optional<std::string> Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

std::string Describe(unsigned char c) {
    // Visible ASCII is quoted; other bytes are shown by number, so they never enter the message
    // raw.
    if (c >= 0x21 && c < 0x7f) return fmt::format("'{}'", static_cast<char>(c));
    return fmt::format("byte 0x{:02x}", c);
}

}  // namespace

std::string Crypto::Md5Hex(std::string_view data) { return DigestHex(EVP_md5(), data); }
std::string Crypto::Sha1Hex(std::string_view data) { return DigestHex(EVP_sha1(), data); }
std::string Crypto::Sha256Hex(std::string_view data) { return DigestHex(EVP_sha256(), data); }
// The 16 digest bytes themselves, not text: they may include NUL.
std::string Crypto::Md5Raw(std::string_view data) { return DigestRaw(EVP_md5(), data); }

std::optional<std::string> Crypto::Md5HexOfFile(const std::string& path) { return DigestHexOfFile(EVP_md5(), path); }
std::optional<std::string> Crypto::Sha256HexOfFile(const std::string& path) { return DigestHexOfFile(EVP_sha256(), path); }

std::string Crypto::Base64Encode(std::string_view bytes) {
    std::string out;
    // Each started group of three bytes takes four symbols: 4 bytes need (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Three bytes form 24 bits, cut into four 6-bit indexes from the top: "Man" is 0x4d616e,
        // giving 19, 22, 5, 46, or "TWFu".
        std::uint32_t v = (std::uint32_t{p[i]} << 16) | (std::uint32_t{p[i + 1]} << 8) | p[i + 2];
        out.push_back(kB64Alphabet[(v >> 18) & 63]);
        out.push_back(kB64Alphabet[(v >> 12) & 63]);
        out.push_back(kB64Alphabet[(v >> 6) & 63]);
        out.push_back(kB64Alphabet[v & 63]);
    }
    std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // One byte fills two symbols, with four zero bits at the end: "M" becomes "TQ==".
        std::uint32_t v = std::uint32_t{p[i]} << 16;
        out.push_back(kB64Alphabet[(v >> 18) & 63]);
        out.push_back(kB64Alphabet[(v >> 12) & 63]);
        out.append("==");
    } else if (rest == 2) {
        // Two bytes fill three symbols, with two zero bits at the end: "Ma" becomes "TWE=".
        std::uint32_t v = (std::uint32_t{p[i]} << 16) | (std::uint32_t{p[i + 1]} << 8);
        out.push_back(kB64Alphabet[(v >> 18) & 63]);
        out.push_back(kB64Alphabet[(v >> 12) & 63]);
        out.push_back(kB64Alphabet[(v >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::optional<std::string> Crypto::Base64Decode(std::string_view text, std::string* error) {
    while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);

    // Characters first, so a stray character is reported as such rather than as a bad length.
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        // '=' has no value in B64Value, so it is let through here and its position is checked
        // further down.
        if (B64Value(c) >= 0 || c == '=') continue;
        if (IsAsciiSpace(static_cast<char>(c)))
            return Fail(error, fmt::format("Base64: whitespace at offset {} inside the text", at));
        return Fail(error, fmt::format("Base64: {} at offset {} is not in the standard alphabet", Describe(c), at));
    }
    // Empty text passes and decodes to an empty string, which callers can tell from the nullopt of
    // a failure.
    if (text.size() % 4 != 0)
        return Fail(error, fmt::format("Base64: length {} is not a multiple of 4 (missing padding?)", text.size()));
    const std::size_t firstPad = text.find('=');
    std::size_t padding = 0;
    if (firstPad != std::string_view::npos) {
        padding = text.size() - firstPad;
        // The first '=' must begin a run of one or two that reaches the end: "QQ=A" and "A===" are
        // both refused.
        if (padding > 2 || text.find_first_not_of('=', firstPad) != std::string_view::npos)
            return Fail(error, fmt::format("Base64: padding '=' at offset {} before the end", firstPad));
    }

    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t q = 0; q < text.size(); q += 4) {
        // Only the last group can hold padding.
        const std::size_t pad = (q + 4 == text.size()) ? padding : 0;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            // Padding counts as zero bits. The checks above leave only alphabet symbols in the
            // other places, so d is never -1.
            const int d = k < 4 - pad ? B64Value(static_cast<unsigned char>(text[q + k])) : 0;
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        // Padding leaves 4 (two '=') or 2 (one '=') bits of the last symbol unused: they must be zero.
        if (pad == 2 && (v & 0xFFFF) != 0)
            return Fail(error, "Base64: non-zero bits before the padding \"==\" (not a canonical encoding)");
        // The low 6 bits stand for the '=' and the 2 above them are the unused ones. "TWF=" leaves
        // 01 there and is refused, while "TWE=" passes.
        if (pad == 1 && (v & 0xFF) != 0)
            return Fail(error, "Base64: non-zero bits before the padding \"=\" (not a canonical encoding)");
        out.push_back(static_cast<char>((v >> 16) & 0xFF));
        if (pad < 2) out.push_back(static_cast<char>((v >> 8) & 0xFF));
        if (pad < 1) out.push_back(static_cast<char>(v & 0xFF));
    }
    // Clears any message from an earlier call, so *error is empty after success.
    if (error) error->clear();
    return out;
}

std::uint32_t Crypto::Crc32(std::string_view data, std::uint32_t seed) {
    // zlib continues from an earlier result: passing the CRC of a first part as seed for the
    // second gives the CRC of both joined. Empty data returns the seed unchanged.
    uLong crc = seed;
    const auto* p = reinterpret_cast<const Bytef*>(data.data());
    std::size_t left = data.size();
    while (left > 0) {  // zlib takes a uInt length; feed huge inputs in pieces
        const uInt n = static_cast<uInt>(left > UINT_MAX ? UINT_MAX : left);
        crc = ::crc32(crc, p, n);
        p += n;
        left -= n;
    }
    return static_cast<std::uint32_t>(crc);
}

std::string Crypto::NewGuid() {
    unsigned char b[16];
    if (RAND_bytes(b, sizeof b) != 1) {
        // Should not happen on Linux (getrandom); stay usable rather than abort.
        Log::Error("Crypto: RAND_bytes failed; NewGuid falls back to std::random_device");
        std::random_device rd;
        // Only the low byte of each draw is kept.
        for (auto& x : b) x = static_cast<unsigned char>(rd());
    }
    // Replaces the high half of the byte: 0xab becomes 0x4b, so the third group of the text starts
    // with 4.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
    // Fixes the top two bits, so the fourth group starts with 8, 9, a or b.
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // variant 10xx (RFC 9562)
    std::string hex = ToHex(b, sizeof b);
    // Splits the 32 digits into 8-4-4-4-12, which makes 36 characters with the dashes.
    return hex.substr(0, 8) + '-' + hex.substr(8, 4) + '-' + hex.substr(12, 4) + '-' + hex.substr(16, 4) + '-' +
           hex.substr(20, 12);
}

std::string Crypto::HmacSha256Hex(std::string_view key, std::string_view data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // HMAC() accepts a null key pointer only with length 0; give it a real one.
    static const unsigned char kEmpty = 0;
    const void* k = key.empty() ? static_cast<const void*>(&kEmpty) : key.data();
    if (HMAC(EVP_sha256(), k, static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
             data.size(), out, &len) == nullptr) {
        Log::Error("Crypto: HMAC-SHA-256 failed (OpenSSL HMAC)");
        // Empty marks failure; a real result has 64 hex digits.
        return {};
    }
    return ToHex(out, len);
}

}  // namespace platform
