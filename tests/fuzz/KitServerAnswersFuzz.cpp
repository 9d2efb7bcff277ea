// kitserver's answers file: any text gives the scripted answers or a refusal
// saying why, never a crash, and every answer read can be served. The text is
// read as the file is (the same depth check before parsing).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/kitserver/CannedAnswers.h"
#include "tools/kitserver/JsonFile.h"
#include "tools/kitserver/WireCipher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string key = "fuzz cipher key!";
    std::string error;
    const auto doc = kitserver::ParseJsonText(text, &error);
    if (!doc) {
        if (error.empty()) std::abort();
        return 0;
    }
    error.clear();
    const auto answers = kitserver::CannedAnswers::FromJson(*doc, "/sensitive/check", &error);
    if (answers.has_value() == !error.empty()) std::abort();  // a refusal always says why, a success never
    if (!answers) return 0;
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        const kitserver::CannedAnswer& a = answers->For(it.key());
        const std::string body = kitserver::CannedAnswers::Body(a, key, 1700000000);
        if (a.kind == kitserver::CannedAnswer::Kind::Record) {
            // A record served as scripted deciphers back to JSON.
            const auto bytes = kitserver::WireCipher::FromHex(body);
            if (!bytes) std::abort();
            const auto plain = kitserver::WireCipher::Decrypt(*bytes, key);
            if (!plain || !kitserver::ParseJsonText(*plain, nullptr)) std::abort();
        }
    }
    return 0;
}
