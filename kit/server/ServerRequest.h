#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "kit/server/ZBServerSettings.h"

namespace kit {

/// What the common fields are filled from, gathered by the caller (ZBServer
/// reads the kit's stores, tests give fixed values).
struct CommonValues {
    std::string appId;         // the configuration's backend app id
    std::string appVersion;
    std::string versionCode;
    std::string productName;
    std::string deviceId;      // the stored device id
    std::string adjustId;      // the attribution client's device id
    std::string network, campaign, adgroup, creative, clickLabel;  // stored attribution
    std::string tdDistinctId;
    std::int64_t now = 0;      // Unix seconds
};

/// Builds a signed, enciphered backend request from its inputs, with no I/O.
/// Fields are a JSON object kept in insertion order; headers a list of pairs
/// kept in order, one per name. Thread-safe (no state).
class ServerRequest {
public:
    using Fields = nlohmann::ordered_json;
    using Headers = std::vector<std::pair<std::string, std::string>>;

    /// Everything the transport needs, or `error` (then nothing may be sent).
    struct Prepared {
        std::string url;
        std::string json;
        std::string body;
        Headers headers;
        std::string error;
    };

    ServerRequest() = delete;

    /// The largest payload header the kit sends, and the backend's documented
    /// limit: past about 1 MB of headers the HTTP layer fails with a misleading
    /// "Out of memory", so a request this big is refused before any I/O.
    static constexpr std::size_t kMaxPayloadHeaderBytes = 256u * 1024u;
    /// The payload header's length for a JSON text of `jsonBytes`: lower-case
    /// hex of the cipher's words plus its length word (empty text: 0).
    static constexpr std::size_t PayloadHeaderBytes(std::size_t jsonBytes) {
        return jsonBytes == 0 ? 0 : 8 * ((jsonBytes + 3) / 4 + 1);
    }

    /// The forty common fields, each only where `args` has no entry of its key, in their order.
    static void AddBaseParameters(Fields& args, const CommonValues& values);
    /// The signature field over the signing text, replacing any caller value.
    static void EncryptionParameters(Fields& args, std::string_view signKey);
    /// The nine values of the signing format: the key, then the signed fields' text forms.
    static std::string SigningText(const Fields& args, std::string_view signKey);
    /// A field's text form: a text as it is, a missing field empty, anything else as JSON.
    static std::string TextForm(const Fields& args, const char* key);
    /// One JSON object, in field order; bytes that are not UTF-8 become U+FFFD.
    static std::string ConvertDictionaryToJson(const Fields& args);
    /// Lower-case hex MD5 of the text's ASCII form (AsciiOf).
    static std::string GetMD5Hash(std::string_view input);
    /// Each character outside ASCII (a UTF-8 sequence, or a stray byte) becomes one '?'.
    static std::string AsciiOf(std::string_view utf8);
    /// XXTEA under the cipher key's bytes, as lower-case hex; empty for an empty text.
    static std::string EncryptRequestBody(std::string_view requestBody, std::string_view cipherKey);

    /// Sets `name` (exact name) in place, or appends it.
    static void Set(Headers& headers, const std::string& name, std::string value);
    static void SetIfAbsent(Headers& headers, const std::string& name, std::string value);
    /// Empty when every name is non-empty and no name or value holds CR or LF; else why not.
    static std::string CheckHeaders(const Headers& headers);

    /// The whole request for `path` (the common fields, signature, payload
    /// header, flag, fixed and platform headers); `platformName` empty leaves
    /// the platform header out. A payload header past kMaxPayloadHeaderBytes
    /// is an error naming the limit (nothing enciphered).
    static Prepared Build(std::string_view path, Fields args, Headers headers, const ZBServerSettings& settings,
                          const CommonValues& values, std::string_view platformName);
};

}  // namespace kit
