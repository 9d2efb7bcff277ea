// kitserver's reading of a request's payload header: any bytes give fields or
// a refusal with its code, never a crash. The first byte picks whether the
// rest is the header's text as sent, or plain text that is enciphered first,
// so the JSON and signature checks behind the cipher are walked too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/kitserver/KitServerSettings.h"
#include "tools/kitserver/RequestCheck.h"
#include "tools/kitserver/WireCipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const kitserver::KitServerSettings settings;
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1)
        rest = kitserver::WireCipher::ToHex(kitserver::WireCipher::Encrypt(rest, settings.cipherKey), data[0] & 2);
    const auto check = kitserver::RequestCheck::Check(rest, std::string("true"), settings);
    if (check.accepted != (check.code == 0)) std::abort();
    if (!check.accepted && check.reason.empty()) std::abort();
    if (check.code != 0 && check.code != kitserver::RequestCheck::BadPayload &&
        check.code != kitserver::RequestCheck::BadSignature)
        std::abort();
    kitserver::RequestCheck::AsciiOf(rest);
    return 0;
}
