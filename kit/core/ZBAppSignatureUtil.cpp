/*
 * Computes fingerprints of the app's signing certificates through the host's native interface.
 * GetFingerprint reads the package name, asks GetAppSignature for the certificates and has each
 * one hashed and formatted. A failed host call is logged and ends as an empty result.
 */
#include "kit/core/ZBAppSignatureUtil.h"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/services/Services.h"

namespace kit {

namespace {
/// API level from which the platform lists signers in its signing information.
constexpr int kSigningInfoApiLevel = 28;
}  // namespace

void ZBAppSignatureUtil::Init() { currentActivity(); }

platform::IHostNative& ZBAppSignatureUtil::currentActivity() { return platform::Services::Host(); }

std::string ZBAppSignatureUtil::GetMD5() {
    Init();
    auto list = GetFingerprint(MD5);
    // Only the first certificate's fingerprint is returned when there are several, and an empty
    // text when none could be read.
    return list.empty() ? std::string() : list.front();
}

std::string ZBAppSignatureUtil::GetSHA1() {
    Init();
    auto list = GetFingerprint(SHA1);
    return list.empty() ? std::string() : list.front();
}

std::vector<std::string> ZBAppSignatureUtil::GetFingerprint(const std::string& type) {
    Init();
    auto packageName = currentActivity().GetBundleId();
    if (!packageName.ok()) {
        platform::Log::Errorf("app signature: the package name could not be read: {}", packageName.error);
        return {};
    }
    auto certificates = GetAppSignature(*packageName.value);
    std::vector<std::string> fingerprints;
    if (!certificates) return fingerprints;
    // The formatter treats every type other than MD5 and SHA1 as SHA-256, so an unknown type is
    // stopped here and yields an empty list.
    const bool known = type == MD5 || type == SHA1 || type == SHA256;
    for (const std::string& certificate : *certificates) {
        if (known) fingerprints.push_back(GetSignatureByteString(certificate, type));
    }
    return fingerprints;
}

std::optional<std::vector<std::string>> ZBAppSignatureUtil::GetAppSignature(const std::string& packageName) {
    auto level = currentActivity().GetPlatformApiLevel();
    if (!level.ok()) {
        platform::Log::Errorf("app signature: the platform's API level could not be read: {}", level.error);
        return std::nullopt;
    }
    // Selects which platform source the host reads: level 27 uses the older signatures, level 28
    // and above the signing information.
    const bool signingInfo = *level.value >= kSigningInfoApiLevel;
    auto certificates = currentActivity().GetSigningCertificates(packageName, signingInfo);
    if (!certificates.ok()) {
        platform::Log::Errorf("app signature: the {} of {} could not be read: {}",
                              signingInfo ? "signing information" : "signatures", packageName, certificates.error);
        return std::nullopt;
    }
    return std::move(*certificates.value);
}

std::string ZBAppSignatureUtil::GetSignatureByteString(const std::string& certificate, const std::string& type) {
    const std::string hex = type == MD5    ? platform::Crypto::Md5Hex(certificate)
                            : type == SHA1 ? platform::Crypto::Sha1Hex(certificate)
                                           : platform::Crypto::Sha256Hex(certificate);
    std::string out;
    // Takes the digest two digits at a time, one byte per pair: "9f0a" becomes "9F", Separator,
    // "0A", with no separator at either end. Reading i + 1 relies on an even number of digits,
    // which a hex digest has. The cast to unsigned char is needed because toupper is undefined for
    // negative values.
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        if (i > 0) out += Separator;
        out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(hex[i]))));
        out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(hex[i + 1]))));
    }
    return out;
}

}  // namespace kit
