/*
 * Encrypts byte strings by packing them into 32-bit words, appending the plain length as a last
 * word and running XXTEA over the whole block in place. Decryption runs the rounds backwards and
 * uses that length word both to cut the padding and to reject bad input. The Base64 variants only
 * wrap these two paths.
 */
#include "kit/core/ZBXXTEA.h"

#include <bit>
#include <cstring>
#include <vector>

#include "platform/crypto/Crypto.h"

namespace kit {
namespace {

using Words = std::vector<std::uint32_t>;

// Swapping bytes is its own inverse, so this serves both packing and unpacking: on a big-endian
// machine 0x11223344 becomes 0x44332211.
inline std::uint32_t ToLittle(std::uint32_t w) {
    if constexpr (std::endian::native == std::endian::little) return w;
    return (w >> 24) | ((w >> 8) & 0xFF00u) | ((w << 8) & 0xFF0000u) | (w << 24);
}

// Bytes into ceil(len / 4) words (the last zero-filled), plus `extra` zero words.
Words Pack(std::string_view bytes, std::size_t extra) {
    Words w((bytes.size() + 3) / 4 + extra, 0);
    std::memcpy(w.data(), bytes.data(), bytes.size());
    if constexpr (std::endian::native != std::endian::little)
        for (auto& x : w) x = ToLittle(x);
    return w;
}

// On a big-endian machine this swaps `w` in place, so the words must not be used as numbers
// afterwards.
std::string Unpack(Words& w, std::size_t bytes) {
    if constexpr (std::endian::native != std::endian::little)
        for (auto& x : w) x = ToLittle(x);
    return std::string(reinterpret_cast<const char*>(w.data()), bytes);
}

// A round's key index (p & 3) ^ e repeats every four words, so each round
// looks its four keys up once: rk[p & 3] is k[(p & 3) ^ e].
struct RoundKeys {
    std::uint32_t rk[4];
    RoundKeys(const std::array<std::uint32_t, 4>& k, std::uint32_t e) : rk{k[e], k[1 ^ e], k[2 ^ e], k[3 ^ e]} {}
};

inline std::uint32_t MX(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::size_t p, const RoundKeys& r) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (r.rk[p & 3] ^ z));
}

}  // namespace

std::array<std::uint32_t, 4> ZBXXTEA::FixKey(std::string_view key) {
    unsigned char fixed[16] = {};
    std::memcpy(fixed, key.data(), std::min<std::size_t>(key.size(), 16));
    std::array<std::uint32_t, 4> k{};
    std::memcpy(k.data(), fixed, 16);
    for (auto& x : k) x = ToLittle(x);
    return k;
}

void ZBXXTEA::EncryptWords(std::span<std::uint32_t> v, const std::array<std::uint32_t, 4>& k) {
    if (v.size() < 2) return;
    const std::size_t n = v.size() - 1;
    // Short blocks get more rounds: 2 words give 6 + 26 = 32, and above 52 words it stays at 6.
    std::uint32_t q = 6 + 52 / static_cast<std::uint32_t>(n + 1);
    std::uint32_t* w = v.data();
    std::uint32_t z = w[n], y, sum = 0;
    while (q-- > 0) {
        sum += Delta;
        const RoundKeys r(k, (sum >> 2) & 3);
        std::size_t p = 0;
        for (; p < n; ++p) {
            y = w[p + 1];
            z = w[p] += MX(sum, y, z, p, r);
        }
        // The last word's right neighbour wraps round to word 0, already changed in this round.
        // `p` equals n here and still selects the key word.
        y = w[0];
        z = w[n] += MX(sum, y, z, p, r);
    }
}

void ZBXXTEA::DecryptWords(std::span<std::uint32_t> v, const std::array<std::uint32_t, 4>& k) {
    if (v.size() < 2) return;
    const std::size_t n = v.size() - 1;
    const std::uint32_t q = 6 + 52 / static_cast<std::uint32_t>(n + 1);
    std::uint32_t* w = v.data();
    // Starts at the sum encryption ended with, modulo 2^32. Delta is odd and q is at most 32, so
    // the sum reaches 0 after exactly q rounds.
    std::uint32_t z, y = w[0], sum = q * Delta;
    while (sum != 0) {
        const RoundKeys r(k, (sum >> 2) & 3);
        // Words are undone last to first, so each sees the neighbours it was encrypted with.
        for (std::size_t p = n; p > 0; --p) {
            z = w[p - 1];
            y = w[p] -= MX(sum, y, z, p, r);
        }
        z = w[n];
        y = w[0] -= MX(sum, y, z, 0, r);
        sum -= Delta;
    }
}

std::string ZBXXTEA::Encrypt(std::string_view data, std::string_view key) {
    if (data.empty()) return {};
    Words w = Pack(data, 1);
    w.back() = static_cast<std::uint32_t>(data.size());
    EncryptWords(w, FixKey(key));
    return Unpack(w, w.size() * 4);
}

std::optional<std::string> ZBXXTEA::Decrypt(std::string_view data, std::string_view key) {
    if (data.empty()) return std::string();
    Words w = Pack(data, 0);
    DecryptWords(w, FixKey(key));
    const std::int64_t n = static_cast<std::int64_t>(w.size()) * 4 - 4;
    const std::int64_t m = static_cast<std::int32_t>(w.back());
    // The length must fit the word count. Five plain bytes make 3 words, so n is 8 and only 5 to 8
    // are accepted. Reading the word as signed turns huge values negative, which are refused too.
    if (m < n - 3 || m > n || m < 0) return std::nullopt;
    return Unpack(w, static_cast<std::size_t>(m));
}

std::string ZBXXTEA::EncryptToBase64String(std::string_view data, std::string_view key) {
    return platform::Crypto::Base64Encode(Encrypt(data, key));
}

std::optional<std::string> ZBXXTEA::DecryptToString(std::string_view data, std::string_view key) {
    return Decrypt(data, key);
}

std::optional<std::string> ZBXXTEA::DecryptBase64String(std::string_view base64, std::string_view key) {
    auto bytes = platform::Crypto::Base64Decode(base64);
    if (!bytes) return std::nullopt;
    return Decrypt(*bytes, key);
}

std::optional<std::string> ZBXXTEA::DecryptBase64StringToString(std::string_view base64, std::string_view key) {
    return DecryptBase64String(base64, key);
}

}  // namespace kit
