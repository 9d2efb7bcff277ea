#pragma once
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <httplib.h>

namespace testing_support {

/// A cpp-httplib server on a free loopback port, run by the test that owns it.
/// Register routes on `server` before Start(). Handlers that wait should poll
/// Stopping() so the server can shut down promptly.
class LoopbackServer {
public:
    httplib::Server server;

    LoopbackServer() {
        // Idle keep-alive connections hold a worker each; enough workers that
        // many parallel clients never queue behind them.
        server.new_task_queue = [] { return new httplib::ThreadPool(64); };
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer() { Stop(); }

    void Start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // stop() before the accept loop runs would be lost and hang the join.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        stopping_ = true;
        if (thread_.joinable()) {
            server.stop();
            thread_.join();
        }
    }
    int Port() const { return port_; }
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    bool Stopping() const { return stopping_; }
    /// Sleeps up to `duration`, returning early once the server is stopping.
    void Nap(std::chrono::milliseconds duration) const {
        const auto until = std::chrono::steady_clock::now() + duration;
        while (!stopping_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

private:
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
};

}  // namespace testing_support
