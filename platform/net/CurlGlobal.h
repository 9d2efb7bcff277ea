#pragma once

namespace platform {

/// Holds libcurl's process-wide state alive: the first guard initialises it and
/// the last one to go cleans it up, so nothing is left once every client is gone.
class CurlGlobal {
public:
    CurlGlobal();
    ~CurlGlobal();
    CurlGlobal(const CurlGlobal&) = delete;
    CurlGlobal& operator=(const CurlGlobal&) = delete;

    /// Whether libcurl initialised; requests fail cleanly when it did not.
    bool Ok() const { return ok_; }
    /// Number of live guards (for tests of the clean shutdown).
    static int Users();

private:
    bool ok_ = false;
};

}  // namespace platform
