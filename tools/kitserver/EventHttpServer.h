#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kitserver {

/// A small HTTP/1.1 server over libevent's evhttp, on one thread: answers may
/// wait (a scripted delay) without holding up other requests. Unlike common
/// servers' 8 KB it takes header blocks up to `maxHeaderBytes`. Runs until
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
        std::size_t maxHeaderBytes = 16u << 20;
        std::size_t maxBodyBytes = 1u << 20;
    };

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
