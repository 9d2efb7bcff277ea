#pragma once
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace platform {

/// SHA-256 of bytes that come in pieces (a download as it arrives), so that
/// they never have to be read again to be checked. One thread at a time.
class Sha256Stream {
public:
    Sha256Stream();
    ~Sha256Stream();
    Sha256Stream(const Sha256Stream&) = delete;
    Sha256Stream& operator=(const Sha256Stream&) = delete;

    void Update(std::string_view bytes);
    /// Lower-case hex of everything given so far; empty when the digest failed
    /// (then it can never match a real one). Later calls give the same text.
    std::string FinishHex();

private:
    evp_md_ctx_st* ctx_ = nullptr;
    bool ok_ = false;
    std::string hex_;
};

}  // namespace platform
