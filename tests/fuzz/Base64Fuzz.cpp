// Base64 decoding of a configuration body: never crashes, and what decodes
// encodes back to the same text (the decoder is strict and canonical).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kit/core/ZBLoadConfig.h"
#include "platform/crypto/Crypto.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto bytes = platform::Crypto::Base64Decode(text)) {
        std::size_t a = text.find_first_not_of(" \t\r\n"), b = text.find_last_not_of(" \t\r\n");
        const std::string_view core = a == std::string_view::npos ? std::string_view() : text.substr(a, b - a + 1);
        if (platform::Crypto::Base64Encode(*bytes) != core) std::abort();
    }
    (void)kit::ZBLoadConfig::DecryptFileBody(text, size % 2 == 0, "com.tricklevels.game");
    return 0;
}
