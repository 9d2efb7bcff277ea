#pragma once
#include <optional>
#include <string>

namespace kit {

/// Where the backend is and the two keys it shares with the kit. Deployment
/// values: a build sets them in the settings file beside the kit's
/// configuration files (see ServerTexts.h); without one the defaults hold.
/// The keys are never written to any log.
struct ZBServerSettings {
    static constexpr const char* DefaultBaseUrl = "https://api.zembo.example";
    static constexpr const char* DefaultSignKey = "zb-sign-key-2024-01";
    static constexpr const char* DefaultCipherKey = "zb-xxtea-key-2024-1";

    std::string baseUrl = DefaultBaseUrl;
    std::string signKey = DefaultSignKey;
    std::string cipherKey = DefaultCipherKey;

    /// Empty when the values can be used, else why not: the address must be
    /// http(s) and no value may hold a line break (it would reach a header or
    /// the request line).
    std::string Check() const;

    /// The settings file (JSON object; each key optional, the others keep their
    /// defaults); nothing, with the reason in *error, for a file that cannot be
    /// read, is not such an object or fails Check. A missing file is an error too.
    static std::optional<ZBServerSettings> Read(const std::string& path, std::string* error = nullptr);
};

}  // namespace kit
