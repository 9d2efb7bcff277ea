// kitserver's handling of a request's payload header: any bytes give fields or
// a refusal with its code, and a log line, never a crash. The first byte picks
// whether the rest is the header's text as sent, or plain text that is
// enciphered first, so the JSON and signature checks behind the cipher are
// walked too; and whether it goes to the sensitive-word path.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/kitserver/CannedAnswers.h"
#include "tools/kitserver/KitServer.h"
#include "tools/kitserver/KitServerSettings.h"
#include "tools/kitserver/RequestCheck.h"
#include "tools/kitserver/SensitiveWords.h"
#include "tools/kitserver/WireCipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const kitserver::KitServerSettings settings;
    static const kitserver::KitServer backend(settings, kitserver::CannedAnswers{}, kitserver::SensitiveWords{});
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

    // The whole request, its log line written as the server writes it.
    const std::string path = data[0] & 4 ? settings.sensitivePath : "/p";
    const auto reply = backend.Handle(path, {{settings.payloadHeader, rest}, {settings.encryptedHeader, "true"}}, 1);
    if (reply.log["accepted"] != check.accepted) std::abort();
    reply.log.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (!kitserver::WireCipher::FromHex(reply.body)) std::abort();
    return 0;
}
