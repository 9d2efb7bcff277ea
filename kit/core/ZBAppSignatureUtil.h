#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform {
class IHostNative;
}

namespace kit {

/// Fingerprints of the certificates the app was signed with, as reported by
/// the host app: two upper-case hexadecimal digits per digest byte, pairs
/// joined by Separator (MD5 47 characters, SHA-1 59, SHA-256 95). Only
/// reported; nothing compares them. Never fails to the caller: a failed host
/// call gives an empty answer and an error line in the engine log.
/// Main thread only.
class ZBAppSignatureUtil {
public:
    ZBAppSignatureUtil() = delete;

    static constexpr const char* MD5 = "MD5";
    static constexpr const char* SHA1 = "SHA1";
    static constexpr const char* SHA256 = "SHA256";
    /// Between the byte pairs of a fingerprint.
    static constexpr const char* Separator = ":";

    /// Reaches the host's native side. The host is asked afresh on every call,
    /// so a host installed later (Services::Install) is the one used.
    static void Init();
    /// The first certificate's fingerprint, or the empty text.
    static std::string GetMD5();
    static std::string GetSHA1();
    /// One fingerprint per signing certificate, in the platform's order, for
    /// `type` MD5, SHA1 or SHA256; empty for any other type or when no
    /// certificates could be read.
    static std::vector<std::string> GetFingerprint(const std::string& type);

    /// The fingerprint of one certificate's encoded bytes (`type` one of the three).
    static std::string GetSignatureByteString(const std::string& certificate, const std::string& type);

private:
    /// The signing certificates of `packageName`, or nothing (logged).
    static std::optional<std::vector<std::string>> GetAppSignature(const std::string& packageName);
    static platform::IHostNative& currentActivity();
};

}  // namespace kit
