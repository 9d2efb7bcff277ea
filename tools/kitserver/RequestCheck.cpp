#include "tools/kitserver/RequestCheck.h"

#include <algorithm>
#include <cctype>

#include "platform/crypto/Crypto.h"
#include "tools/kitserver/JsonFile.h"
#include "tools/kitserver/WireCipher.h"

namespace kitserver {

namespace {

RequestCheck Refuse(int code, std::string reason) {
    RequestCheck r;
    r.code = code;
    r.reason = std::move(reason);
    return r;
}

// Signatures compared in time independent of where they differ.
bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

std::string RequestCheck::AsciiOf(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        out.push_back('?');
        std::size_t more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        while (more-- > 0 && i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) ++i;
    }
    return out;
}

std::string RequestCheck::TextForm(const nlohmann::ordered_json& value) {
    if (value.is_null()) return {};
    return value.is_string() ? value.get<std::string>() : value.dump();
}

std::string RequestCheck::SigningText(const std::string& format, const std::string& key,
                                      const std::array<std::string, 8>& values) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{' && i + 2 < format.size() && format[i + 1] >= '0' && format[i + 1] <= '8' &&
            format[i + 2] == '}') {
            int place = format[i + 1] - '0';
            out += place == 0 ? key : values[static_cast<std::size_t>(place - 1)];
            i += 2;
        } else {
            out.push_back(format[i]);
        }
    }
    return out;
}

std::optional<std::string> RequestCheck::ExpectedSignature(const nlohmann::ordered_json& fields,
                                                           const KitServerSettings& settings) {
    std::array<std::string, 8> values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto it = fields.find(settings.signedFields[i]);
        if (it == fields.end()) return std::nullopt;
        values[i] = TextForm(*it);
    }
    std::string md5 =
        platform::Crypto::Md5Hex(AsciiOf(SigningText(settings.signingFormat, settings.signingKey, values)));
    if (settings.signatureUpperCase)
        std::transform(md5.begin(), md5.end(), md5.begin(), [](unsigned char c) { return std::toupper(c); });
    return md5;
}

RequestCheck RequestCheck::Check(const std::optional<std::string>& payload, const std::optional<std::string>& encrypted,
                                 const KitServerSettings& settings) {
    if (!payload || payload->empty()) return Refuse(BadPayload, "no " + settings.payloadHeader + " header");
    if (!encrypted || *encrypted != "true")
        return Refuse(BadPayload, settings.encryptedHeader + " header is not \"true\"");
    auto bytes = WireCipher::FromHex(*payload);
    if (!bytes) return Refuse(BadPayload, "payload is not hex text of even length");
    auto json = WireCipher::Decrypt(*bytes, settings.cipherKey);
    if (!json) return Refuse(BadPayload, "payload does not decipher with the shared key");
    std::string why;
    auto fields = ParseJsonText(*json, &why);
    if (!fields) return Refuse(BadPayload, "payload is " + why);
    if (!fields->is_object()) return Refuse(BadPayload, "payload is not a JSON object");

    RequestCheck r;
    r.fields = std::move(*fields);
    auto sig = r.fields.find(settings.signatureField);
    if (sig == r.fields.end() || !sig->is_string() || sig->get<std::string>().empty()) {
        r.code = BadSignature;
        r.reason = "no signature";
        return r;
    }
    for (const auto& key : settings.signedFields) {
        if (!r.fields.contains(key)) {
            r.code = BadPayload;
            r.reason = "signed field \"" + key + "\" is missing";
            return r;
        }
    }
    auto expected = ExpectedSignature(r.fields, settings);
    if (!expected || !SameText(*expected, sig->get<std::string>())) {
        r.code = BadSignature;
        r.reason = "signature mismatch";
        return r;
    }
    r.accepted = true;
    return r;
}

}  // namespace kitserver
