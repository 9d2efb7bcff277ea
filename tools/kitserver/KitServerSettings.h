#pragma once
#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kitserver {

/// What kitserver shares with the kit: the two keys and the protocol's texts.
/// The defaults are the kit's documented ones; a settings file (JSON, these
/// member names, the signing key as "signKey" as in the kit's own settings
/// file) or the key flags change them. Read once at start, then const.
struct KitServerSettings {
    std::string signingKey = "zb-sign-key-2024-01";
    /// XXTEA uses its first 16 UTF-8 bytes.
    std::string cipherKey = "zb-xxtea-key-2024-1";
    /// Carries the lower-case hex of the enciphered JSON of all fields.
    std::string payloadHeader = "X-Zb-Payload";
    /// Must say "true" on every request.
    std::string encryptedHeader = "X-Zb-Encrypted";
    std::string signatureField = "sign";
    /// Keys of the signed fields, signature places 1 to 8.
    std::array<std::string, 8> signedFields = {"os",           "ss_app_id",   "channel", "app_version",
                                               "version_code", "api_version", "token",   "ts"};
    /// {0} is the signing key, {1} to {8} the signed fields' texts.
    std::string signingFormat = "{0}&{1}&{2}&{3}&{4}&{5}&{6}&{7}&{8}";
    bool signatureUpperCase = false;
    std::string sensitivePath = "/sensitive/check";
    /// The caller's field that holds the text to check.
    std::string sensitiveTextField = "text";

    /// Settings from a JSON object: every member optional, unknown members and
    /// wrong types refused (a typo must not silently keep a default). On
    /// failure nothing and *error says what is wrong.
    static std::optional<KitServerSettings> FromJson(const nlohmann::ordered_json& doc, std::string* error);
    /// The same from a file.
    static std::optional<KitServerSettings> FromFile(const std::string& path, std::string* error);
};

}  // namespace kitserver
