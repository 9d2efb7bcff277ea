#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/kitserver/KitServerSettings.h"

namespace kitserver {

/// What the backend makes of one request's payload header: its fields, or
/// why it is refused. Pure: no I/O.
struct RequestCheck {
    /// Refusal codes of the answer record (the kit passes them on unchanged).
    static constexpr int BadPayload = 400;
    static constexpr int BadSignature = 401;

    bool accepted = false;
    /// 0 when accepted, else BadPayload or BadSignature.
    int code = 0;
    /// Why it was refused; empty when accepted.
    std::string reason;
    /// The deciphered fields in their order (empty object when unreadable).
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();

    /// `payload`: the payload header's value, nothing when absent;
    /// `encrypted`: the encryption flag header's value, nothing when absent.
    static RequestCheck Check(const std::optional<std::string>& payload, const std::optional<std::string>& encrypted,
                              const KitServerSettings& settings);

    /// The signature the fields must carry: MD5 (hex) of the signing text's
    /// ASCII bytes. Nothing when a signed field is missing.
    static std::optional<std::string> ExpectedSignature(const nlohmann::ordered_json& fields,
                                                        const KitServerSettings& settings);
    /// The signing format with {0} the key and {1}..{8} the given texts.
    static std::string SigningText(const std::string& format, const std::string& key,
                                   const std::array<std::string, 8>& values);
    /// Each character outside ASCII (one UTF-8 sequence, or a stray byte) as '?'.
    static std::string AsciiOf(std::string_view utf8);
    /// A field's text form: a text as it stands, null as empty, anything else
    /// as its JSON.
    static std::string TextForm(const nlohmann::ordered_json& value);
};

}  // namespace kitserver
