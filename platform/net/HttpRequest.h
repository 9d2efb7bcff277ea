#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// What to send. A plain value: build it, then hand it to HttpClient.
struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    /// Sent as "name: value", in this order.
    std::vector<std::pair<std::string, std::string>> headers;
    /// POST body; ignored for GET.
    std::string body;
    /// Whole-request limit in seconds; 0 means no limit.
    double timeoutSeconds = 30.0;
    /// When set, a successful body is streamed into this file (created or
    /// truncated) instead of HttpResponse::body. Error bodies (status >= 400)
    /// stay in memory. The caller owns the file, also after a failure.
    std::string downloadPath;
    /// When set, a body (to memory or file) growing past this many bytes ends
    /// the request as failed at once: nothing larger is ever held or written.
    std::uint64_t maxBodyBytes = 0;
    /// When set, HttpResponse::bodySha256 is the SHA-256 of the body, taken as
    /// its bytes arrive, so a caller checks a download without reading it again.
    bool sha256Body = false;
    /// When set (HttpClient::MakeGroup), the request waits for a free place in
    /// its group and starts from the client's own thread; see MakeGroup.
    std::uint64_t group = 0;
};

}  // namespace platform
