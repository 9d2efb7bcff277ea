/*
 * Feeds pieces of data into one OpenSSL SHA-256 context and turns the digest into hex once; ok_
 * and hex_ decide whether a call still reaches OpenSSL.
 */
#include "platform/crypto/Sha256Stream.h"

#include <openssl/evp.h>

#include "platform/core/Log.h"

namespace platform {

Sha256Stream::Sha256Stream() : ctx_(EVP_MD_CTX_new()) {
    ok_ = ctx_ && EVP_DigestInit_ex(ctx_, EVP_sha256(), nullptr) == 1;
    if (!ok_) Log::Error("Crypto: SHA-256 stream could not start (OpenSSL)");
}

Sha256Stream::~Sha256Stream() { EVP_MD_CTX_free(ctx_); }

void Sha256Stream::Update(std::string_view bytes) {
    if (ok_ && hex_.empty() && !bytes.empty()) ok_ = EVP_DigestUpdate(ctx_, bytes.data(), bytes.size()) == 1;
}

std::string Sha256Stream::FinishHex() {
    // A context can be finalised only once, so a repeated call returns the stored text.
    if (!hex_.empty() || !ok_) return hex_;
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx_, out, &len) != 1) {
        ok_ = false;
        return hex_;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    hex_.resize(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        // High half first: byte 0xa5 becomes 'a', then '5'.
        hex_[2 * i] = kDigits[out[i] >> 4];
        hex_[2 * i + 1] = kDigits[out[i] & 0x0f];
    }
    return hex_;
}

}  // namespace platform
