// Deciphering outside bytes: any input gives the plain bytes or nothing; the
// first byte picks a key length so short and long keys are both walked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kit/core/ZBXXTEA.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t keyLen = std::min<std::size_t>(data[0] % 24, size - 1);
    const std::string_view key(reinterpret_cast<const char*>(data + 1), keyLen);
    const std::string_view body(reinterpret_cast<const char*>(data + 1 + keyLen), size - 1 - keyLen);
    const auto plain = kit::ZBXXTEA::Decrypt(body, key);
    if (plain && plain->size() > body.size()) std::abort();
    // What it gives back enciphers to a text that deciphers to it again.
    if (plain && !plain->empty() && kit::ZBXXTEA::Decrypt(kit::ZBXXTEA::Encrypt(*plain, key), key) != *plain) std::abort();
    return 0;
}
