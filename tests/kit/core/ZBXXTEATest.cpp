/*
 * Tests the XXTEA cipher on two levels: the word routine against a reference in C, then the byte
 * functions that add zero fill, a length word and a key fitted to 16 bytes. Decrypt tells an empty
 * text from a failure, and the tests compare with "" or expect false accordingly. Random input
 * comes from fixed seeds, so a failure repeats.
 */
#include "kit/core/ZBXXTEA.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "bench/xxtea_reference.h"
#include "kit/core/ZBConvertUtils.h"

namespace kit {
namespace {

std::string Hex(const std::string& bytes) { return ZBConvertUtils::BytesToHexString(bytes, false); }
std::string Bytes(const std::string& hex) { return ZBConvertUtils::HexStringToBytes(hex); }

TEST(ZBXXTEA, BlockFunctionMatchesThePublishedVectorAndTheReference) {
    // Zero key, zero 64-bit block: the published XXTEA vector (bytes ab043705 808c5d57).
    std::vector<std::uint32_t> v{0, 0};
    ZBXXTEA::EncryptWords(v, {0, 0, 0, 0});
    // The published bytes are read as little-endian words: ab 04 37 05 becomes 0x053704ab.
    EXPECT_EQ(v, (std::vector<std::uint32_t>{0x053704abu, 0x575d8c80u}));
    ZBXXTEA::DecryptWords(v, {0, 0, 0, 0});
    EXPECT_EQ(v, (std::vector<std::uint32_t>{0, 0}));

    // Against the plain C reference over many lengths (the round count changes with n).
    std::mt19937 rng(7);
    // XXTEA runs 6 + 52 / n rounds, so this range goes from 32 rounds at n = 2 down to 6 from n =
    // 53 on.
    for (int n = 0; n <= 70; ++n) {
        auto r = [&] { return static_cast<std::uint32_t>(rng()); };
        std::array<std::uint32_t, 4> k{r(), r(), r(), r()};
        std::vector<std::uint32_t> ours(n), ref;
        for (auto& x : ours) x = r();
        ref = ours;
        const auto plain = ours;
        ZBXXTEA::EncryptWords(ours, k);
        // For n of 0 or 1 the reference is not called, and ref stays the plain copy that the
        // cipher must also leave alone.
        if (n > 1) xxtea_reference_btea(ref.data(), n, k.data());
        ASSERT_EQ(ours, ref) << n;
        if (n < 2) {
            EXPECT_EQ(ours, plain) << "fewer than two words stay as they are";
        }
        ZBXXTEA::DecryptWords(ours, k);
        // A negative length makes the reference decrypt.
        if (n > 1) xxtea_reference_btea(ref.data(), -n, k.data());
        ASSERT_EQ(ours, ref) << n;
        EXPECT_EQ(ours, plain) << n;
    }
}

TEST(ZBXXTEA, ByteFrontVectors) {
    // Worked out by hand with an independent implementation: data words
    // little-endian, zero-filled, then the length word; key fixed to 16 bytes.
    struct Case { std::string data, key, cipherHex; };
    // Sizes follow from the layout: "hello" fills two words, and the length word makes 12 bytes,
    // or 24 hex digits. "abcd" needs no fill and gives 8 bytes. The last text is one character of
    // three bytes, and the length counts bytes.
    const Case cases[] = {
        {"hello", "key", "6e3cff4b67f75e4c6bd3c86e"},
        {"Hello, World!", "0123456789abcdef", "edb8a191f3cfe7108479d68a3349e57cb47a4932"},
        {"a", "", "961de06119ec65c5"},
        {"abcd", "0123456789abcdefXYZ", "4f899b071e20367b"},
        {"\xe7\x82\xb9", "k", "1cff8b88cd29f8dd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hex(ZBXXTEA::Encrypt(c.data, c.key)), c.cipherHex) << c.data;
        EXPECT_EQ(ZBXXTEA::Decrypt(Bytes(c.cipherHex), c.key), c.data) << c.data;
    }
}

TEST(ZBXXTEA, RoundTripsOverLengthsAndKeys) {
    std::mt19937 rng(11);
    const std::string keys[] = {"", "k", "0123456789", "0123456789abcdef", "0123456789abcdef-longer-key", std::string(16, '\0')};
    for (const auto& key : keys) {
        for (std::size_t len : {0, 1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 100, 207, 1024, 4099}) {
            std::string data(len, '\0');
            for (auto& c : data) c = static_cast<char>(rng());
            const std::string enc = ZBXXTEA::Encrypt(data, key);
            // For 5 bytes: (5 + 3) / 4 = 2 data words plus the length word, 12 bytes. Empty data
            // gives no output at all, not even a length word.
            EXPECT_EQ(enc.size(), len == 0 ? 0 : 4 * ((len + 3) / 4 + 1)) << len;
            EXPECT_EQ(ZBXXTEA::Decrypt(enc, key), data) << len << " key " << key.size();
        }
    }
    EXPECT_EQ(ZBXXTEA::Encrypt("12345", "k").size(), 12u);
    EXPECT_EQ(ZBXXTEA::EncryptToBase64String("", "k"), "");
    EXPECT_EQ(ZBXXTEA::DecryptBase64StringToString(ZBXXTEA::EncryptToBase64String("text ✓", "key"), "key"), "text ✓");
}

TEST(ZBXXTEA, KeyFixingPadsShortKeysAndCutsLongOnes) {
    const std::string data = "the same plaintext";
    const std::string k10 = "0123456789";
    EXPECT_EQ(ZBXXTEA::Encrypt(data, k10), ZBXXTEA::Encrypt(data, k10 + std::string(6, '\0')));
    const std::string k20 = "0123456789abcdefWXYZ";
    EXPECT_EQ(ZBXXTEA::Encrypt(data, k20), ZBXXTEA::Encrypt(data, k20.substr(0, 16)));
    EXPECT_NE(ZBXXTEA::Encrypt(data, k20), ZBXXTEA::Encrypt(data, k10));
    // Key bytes are packed little-endian too: the first four form 0x04030201, the fifth lands in
    // the low byte of the second word.
    EXPECT_EQ(ZBXXTEA::FixKey("\x01\x02\x03\x04\x05"), (std::array<std::uint32_t, 4>{0x04030201u, 0x05u, 0, 0}));
}

TEST(ZBXXTEA, WrongKeysShortAndDamagedInputGiveNothing) {
    const std::string data = "a configuration body of some length";
    const std::string enc = ZBXXTEA::Encrypt(data, "right key");
    // The output has no room for a checksum; only the length word and the zero fill can expose a
    // wrong key. The last key is cut to 16 bytes and so differs from the zero-padded "right key".
    for (const char* key : {"wrong key", "right kez", "", "right key right key"})
        EXPECT_FALSE(ZBXXTEA::Decrypt(enc, key)) << key;

    std::string damaged = enc;
    // The 35 data bytes and the length word form one block of 40 bytes, so a single flipped bit
    // upsets the decrypted words, the length included.
    damaged[5] ^= 0x40;
    EXPECT_FALSE(ZBXXTEA::Decrypt(damaged, "right key"));
    EXPECT_FALSE(ZBXXTEA::Decrypt(enc.substr(0, enc.size() - 4), "right key"));  // a word short
    EXPECT_FALSE(ZBXXTEA::Decrypt(enc.substr(0, enc.size() - 1), "right key"));  // a byte short
    EXPECT_FALSE(ZBXXTEA::Decrypt(enc + "more", "right key"));

    // One word is left as it stands: all zero means empty, anything else nothing.
    EXPECT_EQ(ZBXXTEA::Decrypt(std::string(4, '\0'), "k"), "");
    // One byte is not refused for its size: a zero byte counts as a zero word, and the byte 1
    // below as a nonzero one.
    EXPECT_EQ(ZBXXTEA::Decrypt(std::string(1, '\0'), "k"), "");
    EXPECT_FALSE(ZBXXTEA::Decrypt("\x01", "k"));
    EXPECT_FALSE(ZBXXTEA::Decrypt("abcd", "k"));
    // Empty input is a success with empty text, the counterpart of Encrypt giving no bytes for
    // empty data.
    EXPECT_EQ(ZBXXTEA::Decrypt("", "k"), "");

    EXPECT_FALSE(ZBXXTEA::DecryptBase64String("not base64!", "k"));
    EXPECT_FALSE(ZBXXTEA::DecryptBase64String("YWJj", "k"));  // valid Base64, not a ciphertext
}

}  // namespace
}  // namespace kit
