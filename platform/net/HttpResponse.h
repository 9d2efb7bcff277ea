#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// The outcome of one request. ok is false for transport failures, time-outs,
/// write errors, cancellation and any HTTP status >= 400; error then says why.
struct HttpResponse {
    bool ok = false;
    bool cancelled = false;
    /// 0 when no status line arrived.
    long status = 0;
    std::string error;
    /// The body, unless it was streamed into HttpRequest::downloadPath.
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::uint64_t bytesReceived = 0;
    /// Lower-case hex SHA-256 of the body when HttpRequest::sha256Body was set
    /// and the request succeeded; else empty.
    std::string bodySha256;
    /// Connections this request opened (0: it reused one kept from before).
    long newConnections = 0;

    /// First header of that name (case-insensitive), or empty.
    std::string Header(const std::string& name) const;
};

}  // namespace platform
