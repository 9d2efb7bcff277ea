#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kitserver {

/// A small HTTP/1.1 server on libevent, on one thread: answers may wait (a
/// scripted delay) without holding up other requests, and no client can take
/// it from the others: header blocks are capped at what the kit can send,
/// connections and the header bytes held over all of them are capped, and a
/// request that has not fully arrived by its time-out is dropped. Runs until
/// SIGINT or SIGTERM.
class EventHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        double delaySeconds = 0;
    };
    using Headers = std::vector<std::pair<std::string, std::string>>;
    /// Called on the server's thread for every POST; other methods are refused.
    using Handler = std::function<Answer(const std::string& path, const Headers& headers)>;

    struct Options {
        std::string bind = "127.0.0.1";
        /// 0: a free port.
        int port = 0;
        /// A request's line and headers: the kit's largest payload header
        /// (256 KiB) and room for the rest. Past it: 431.
        std::size_t maxHeaderBytes = 320u << 10;
        /// Past it: 413. The kit sends no body; what comes is read and dropped.
        std::size_t maxBodyBytes = 1u << 20;
        /// Connections served at once; further ones wait in the listen queue.
        std::size_t maxConnections = 256;
        /// Header bytes held over all connections; the connection that would
        /// pass it is answered 503.
        std::size_t maxHeaderBytesInFlight = 16u << 20;
        /// From a connection's start (or the end of its last answer) until its
        /// request has fully arrived, and for an answer to be taken; past it
        /// the connection is dropped.
        double requestTimeoutSeconds = 10;
    };

    /// A request's line and headers as read (no I/O).
    struct Head {
        std::string method;
        /// The target's path, without query or fragment; "/" when empty.
        std::string path;
        Headers headers;
        std::size_t contentLength = 0;
        bool keepAlive = true;
        bool expectContinue = false;
    };
    /// `text`: the request line and headers, each ending in CR LF, then the
    /// empty line. Nothing and the HTTP status to answer in *status (400, 501
    /// for a chunked body, 505 for another HTTP version) when it cannot be used.
    static std::optional<Head> ParseHead(std::string_view text, int* status);

    /// Binds the address; nothing and *error on failure.
    static std::unique_ptr<EventHttpServer> Open(const Options& options, Handler handler, std::string* error);
    ~EventHttpServer();
    EventHttpServer(const EventHttpServer&) = delete;
    EventHttpServer& operator=(const EventHttpServer&) = delete;

    /// The bound port (the real one when asked for 0).
    int Port() const { return port_; }
    /// Serves until SIGINT or SIGTERM; answers still waiting then get 503.
    void Run();

private:
    struct Impl;
    explicit EventHttpServer(std::unique_ptr<Impl> impl, int port);
    std::unique_ptr<Impl> impl_;
    int port_ = 0;
};

}  // namespace kitserver
