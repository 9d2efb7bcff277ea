#include "tools/kitserver/WireCipher.h"

#include <array>
#include <vector>

namespace kitserver {

namespace {

using Key = std::array<std::uint32_t, 4>;
constexpr std::uint32_t kDelta = 0x9E3779B9u;

std::vector<std::uint32_t> ToWords(std::string_view bytes) {
    std::vector<std::uint32_t> w((bytes.size() + 3) / 4, 0);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        w[i / 4] |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * (i % 4));
    return w;
}

std::string ToBytes(const std::vector<std::uint32_t>& w) {
    std::string out(w.size() * 4, '\0');
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>((w[i / 4] >> (8 * (i % 4))) & 0xFFu);
    return out;
}

Key FitKey(std::string_view key) {
    char k[16] = {};
    for (std::size_t i = 0; i < key.size() && i < 16; ++i) k[i] = key[i];
    auto w = ToWords(std::string_view(k, 16));
    return {w[0], w[1], w[2], w[3]};
}

std::uint32_t Mx(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::size_t p, std::uint32_t e, const Key& k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void Encipher(std::vector<std::uint32_t>& v, const Key& k) {
    if (v.size() < 2) return;
    const std::size_t n = v.size() - 1;
    std::uint32_t rounds = 6 + 52 / static_cast<std::uint32_t>(n + 1);
    std::uint32_t sum = 0, z = v[n], y = 0;
    while (rounds-- > 0) {
        sum += kDelta;
        std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = 0;
        for (; p < n; ++p) {
            y = v[p + 1];
            z = v[p] += Mx(sum, y, z, p, e, k);
        }
        y = v[0];
        z = v[n] += Mx(sum, y, z, p, e, k);
    }
}

void Decipher(std::vector<std::uint32_t>& v, const Key& k) {
    if (v.size() < 2) return;
    const std::size_t n = v.size() - 1;
    std::uint32_t rounds = 6 + 52 / static_cast<std::uint32_t>(n + 1);
    std::uint32_t sum = rounds * kDelta, y = v[0], z = 0;
    while (sum != 0) {
        std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = n;
        for (; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= Mx(sum, y, z, p, e, k);
        }
        z = v[n];
        y = v[0] -= Mx(sum, y, z, p, e, k);
        sum -= kDelta;
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string WireCipher::Encrypt(std::string_view plain, std::string_view key) {
    if (plain.empty()) return {};
    return EncryptWithLengthWord(plain, static_cast<std::uint32_t>(plain.size()), key);
}

std::optional<std::string> WireCipher::Decrypt(std::string_view cipher, std::string_view key) {
    if (cipher.empty()) return std::string();
    auto v = ToWords(cipher);
    Decipher(v, FitKey(key));
    const std::int64_t n = 4 * static_cast<std::int64_t>(v.size()) - 4;
    const std::int64_t m = static_cast<std::int32_t>(v.back());
    if (m < n - 3 || m > n || m < 0) return std::nullopt;
    return ToBytes(v).substr(0, static_cast<std::size_t>(m));
}

std::string WireCipher::EncryptWithLengthWord(std::string_view plain, std::uint32_t lengthWord, std::string_view key) {
    auto v = ToWords(plain);
    v.push_back(lengthWord);
    Encipher(v, FitKey(key));
    return ToBytes(v);
}

std::string WireCipher::ToHex(std::string_view bytes, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 0xF]);
    }
    return out;
}

std::optional<std::string> WireCipher::FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out(hex.size() / 2, '\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
        int hi = HexValue(hex[2 * i]), lo = HexValue(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out[i] = static_cast<char>(hi * 16 + lo);
    }
    return out;
}

}  // namespace kitserver
