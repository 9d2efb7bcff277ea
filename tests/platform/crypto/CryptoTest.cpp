/*
 * Checks hashing, Base64, CRC-32 and GUID functions against published vectors, then adds what the
 * vectors leave open: refused input, unreadable paths, chaining and data fed in pieces. One
 * message often serves several routes, for example a million 'a' through the one-shot call and
 * through a file, so the routes are held to the same digest. File tests work in a TempDir, which
 * removes itself when the test ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/crypto/Crypto.h"
#include "platform/crypto/Sha256Stream.h"

using platform::Crypto;

namespace {

// FIPS 180-2 appendix A.2 / B.2: the 448-bit two-block message.
const std::string k448 = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";

// Turns two hex digits at a time into one byte, so "0cc1" gives the bytes 12 and 193. The
// condition i + 1 < size drops a lone last digit, and std::stoi throws when a pair does not begin
// with a number.
std::string Unhex(std::string_view hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

// A fresh folder under the system temp folder, removed at the end of the test.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tl-crypto-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so it needs a writable string and path
        // can be set only afterwards. On failure the throw leaves the constructor, so the
        // destructor does not run for a folder that was not made.
        if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload reports file system errors without throwing, and an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

// RFC 1321 appendix A.5, the MD5 test suite.
TEST(Crypto, Md5Rfc1321Suite) {
    struct Case { std::string in; const char* md5; };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Crypto::Md5Hex(c.in), c.md5) << '"' << c.in << '"';
        EXPECT_EQ(Crypto::Md5Raw(c.in), Unhex(c.md5)) << '"' << c.in << '"';
    }
    EXPECT_EQ(Crypto::Md5Raw("abc").size(), 16u);
}

// FIPS 180-2 appendix A (SHA-1) and B (SHA-256): one block, two blocks, a million 'a'.
TEST(Crypto, Sha1Fips180Examples) {
    EXPECT_EQ(Crypto::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // k448 is 56 bytes, and the padding needs at least 9 more (a marker byte and an 8-byte
    // length), so it spills into a second 64-byte block.
    EXPECT_EQ(Crypto::Sha1Hex(k448), "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(Crypto::Sha1Hex(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    EXPECT_EQ(Crypto::Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(Crypto, Sha256Fips180Examples) {
    EXPECT_EQ(Crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Crypto::Sha256Hex(k448), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // 1,000,000 bytes are exactly 15,625 blocks of 64, so the padding fills a block of its own.
    EXPECT_EQ(Crypto::Sha256Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    EXPECT_EQ(Crypto::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

// RFC 4231 test cases 1 and 2, plus a key longer than the block (test case 6).
TEST(Crypto, HmacSha256Rfc4231) {
    EXPECT_EQ(Crypto::HmacSha256Hex(std::string(20, '\x0b'), "Hi There"),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(Crypto::HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(Crypto::HmacSha256Hex(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First"),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    EXPECT_EQ(Crypto::HmacSha256Hex("", "").size(), 64u);
}

// RFC 4648 section 10.
TEST(Crypto, Base64Rfc4648Vectors) {
    struct Case { const char* raw; const char* b64; };
    const Case cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Crypto::Base64Encode(c.raw), c.b64) << c.raw;
        // Preset so that the last check proves a successful decode clears an old message.
        std::string error = "stale";
        auto back = Crypto::Base64Decode(c.b64, &error);
        ASSERT_TRUE(back.has_value()) << c.b64 << ": " << error;
        EXPECT_EQ(*back, c.raw);
        EXPECT_TRUE(error.empty());
    }
}

TEST(Crypto, Base64RoundTripsEveryByte) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    // Lengths 0, 37, 74 and on to 222 leave 0, 1 and 2 in turn when divided by 3, so each padding
    // form is tried.
    for (std::size_t n = 0; n <= all.size(); n += 37) {
        const std::string part = all.substr(all.size() - n);
        EXPECT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(part)), part) << n;
    }
    // The three bytes split into the six-bit values 62, 63, 62, 63, the last two characters of the
    // alphabet.
    EXPECT_EQ(Crypto::Base64Encode("\xfb\xff\xbf"), "+/+/");
}

TEST(Crypto, Base64StripsOnlyOuterWhitespace) {
    EXPECT_EQ(Crypto::Base64Decode("Zm9vYmFy\n"), "foobar");
    EXPECT_EQ(Crypto::Base64Decode("Zm9vYmFy\r\n"), "foobar");
    EXPECT_EQ(Crypto::Base64Decode(" \tZm9v \n"), "foo");
    EXPECT_EQ(Crypto::Base64Decode(" \r\n"), "");
}

TEST(Crypto, Base64RejectsBadInput) {
    struct Case { std::string text; const char* messagePart; };
    // The expected messages also fix the order of the checks: "Zm 9v" has 5 characters yet must
    // report whitespace, so that test comes before the length test. In "Zh==" the h stands for 33,
    // binary 100001; a single byte uses its top two bits, and the 1 at the end is left over.
    const Case cases[] = {
        {"Zg", "multiple of 4"},            // unpadded
        {"Zg=", "multiple of 4"},
        {"Zm9vY", "multiple of 4"},
        {"Z", "multiple of 4"},
        {"Zm9v!A==", "'!'"},                // outside the alphabet
        {"Zm9-", "'-'"},                    // URL-safe alphabet
        {"Zm9_", "'_'"},
        {std::string("Zm9\x80", 4), "byte 0x80"},
        {std::string("Zm\0v", 4), "byte 0x00"},
        {"Zm9v\nYmFy", "whitespace"},       // line break inside
        {"Zm 9v", "whitespace"},
        {"Zm9 ", "multiple of 4"},          // stripped to 3 characters
        {"Zm 9", "whitespace"},
        {"Z===", "padding"},                // three '='
        {"====", "padding"},
        {"=Zg=", "padding"},
        {"Zm=8", "padding"},
        {"Zg==Zg==", "padding"},            // padding in the middle
        {"Zm8==", "multiple of 4"},
        {"Zh==", "non-zero bits"},          // non-canonical: 'h' leaves bits set
        {"Zm9=", "non-zero bits"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto r = Crypto::Base64Decode(c.text, &error);
        EXPECT_FALSE(r.has_value()) << '"' << c.text << "\" decoded to " << r.value_or("");
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << '"' << c.text << "\": " << error;
        EXPECT_FALSE(Crypto::Base64Decode(c.text).has_value());  // no error pointer is fine too
    }
}

TEST(Crypto, Crc32CheckValueAndChaining) {
    EXPECT_EQ(Crypto::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crypto::Crc32(""), 0u);
    EXPECT_EQ(Crypto::Crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
    EXPECT_EQ(Crypto::Crc32("56789", Crypto::Crc32("1234")), 0xCBF43926u);
}

// xxxxxxxx-xxxx-4xxx-[89ab]xxx-xxxxxxxxxxxx, lower-case hex.
bool IsVersion4Guid(const std::string& g) {
    if (g.size() != 36) return false;
    for (std::size_t i = 0; i < g.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = g[i];
        if (dash != (c == '-')) return false;
        if (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    // Index 14 holds the version digit and 19 the variant digit, whose top two bits are 10, hence
    // 8 to b. The length check above keeps both indexes in range.
    return g[14] == '4' && (g[19] == '8' || g[19] == '9' || g[19] == 'a' || g[19] == 'b');
}

TEST(Crypto, GuidFormatAndUniqueness) {
    std::set<std::string> seen;
    for (int i = 0; i < 10000; ++i) {
        std::string g = Crypto::NewGuid();
        ASSERT_EQ(g.size(), 36u) << g;
        ASSERT_TRUE(IsVersion4Guid(g)) << g;
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 10000u);
}

TEST(Crypto, FileDigestsStreamLargeFiles) {
    TempDir dir;
    const auto path = (dir.path / "million-a.bin").string();
    {
        // The inner scope closes the stream, which writes out its buffer before the file is read
        // back.
        std::ofstream out(path, std::ios::binary);
        out << std::string(1000000, 'a');  // many read chunks
    }
    EXPECT_EQ(Crypto::Md5HexOfFile(path), "7707d6ae4e027c70eea2a935c2296f21");
    EXPECT_EQ(Crypto::Sha256HexOfFile(path), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");

    const auto empty = (dir.path / "empty").string();
    std::ofstream(empty).close();
    EXPECT_EQ(Crypto::Md5HexOfFile(empty), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Crypto, FileDigestOfUnreadablePathIsNullopt) {
    TempDir dir;
    EXPECT_EQ(Crypto::Md5HexOfFile((dir.path / "missing").string()), std::nullopt);
    EXPECT_EQ(Crypto::Sha256HexOfFile((dir.path / "missing").string()), std::nullopt);
    // Linux lets a folder be opened for reading and fails at the read, so a successful open is not
    // enough to return a digest.
    EXPECT_EQ(Crypto::Md5HexOfFile(dir.path.string()), std::nullopt);  // a folder
    EXPECT_EQ(Crypto::Sha256HexOfFile(dir.path.string()), std::nullopt);
}

// Fed in pieces of any size, the stream gives the one-shot digest.
TEST(Sha256Stream, PiecesOfAnySizeGiveTheOneShotDigest) {
    std::string data(100000, '\0');
    // The pattern repeats after 253 bytes, which does not line up with 64-byte blocks, so
    // neighbouring blocks differ and a swapped or lost one changes the digest.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 131) % 253);
    // 63, 64 and 65 lie around the block size, where leftover bytes have to be carried into the
    // next Update.
    for (std::size_t piece : {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{65}, std::size_t{16384},
                              data.size()}) {
        platform::Sha256Stream s;
        for (std::size_t at = 0; at < data.size(); at += piece) s.Update(std::string_view(data).substr(at, piece));
        EXPECT_EQ(s.FinishHex(), platform::Crypto::Sha256Hex(data)) << piece;
        // A second call must return the same digest, not pad the finished state again.
        EXPECT_EQ(s.FinishHex(), platform::Crypto::Sha256Hex(data)) << "asked twice";
    }
    platform::Sha256Stream empty;
    EXPECT_EQ(empty.FinishHex(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}
