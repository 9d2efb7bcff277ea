#pragma once
// The loopback server of the download benchmarks, apart from the download
// side so that the timed client never loads an HTTP server library.
#include <httplib.h>
#include <sys/socket.h>

#include "bench/DownloadBench.h"

namespace benchdl {

/// Every regular file of `dir`, held in memory and served under /pkg/ on a free
/// loopback port, so that neither client waits on the server's disk.
class FileServer {
public:
    explicit FileServer(const fs::path& dir) {
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) files_[e.path().filename().string()] = ReadFile(e.path());
        // Enough workers for every parallel client connection.
        server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
        // As a static file server would: reuse a connection for many files.
        server_.set_keep_alive_max_count(1000);
        server_.Get("/pkg/([^/]+)", [this](const httplib::Request& req, httplib::Response& res) {
            auto it = files_.find(req.matches[1]);
            if (it == files_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        int listenFd = -1;
        server_.set_socket_options([&listenFd](socket_t sock) {
            int yes = 1;
            ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            listenFd = sock;
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) Die("cannot bind a loopback port");
        // The library listens with a backlog of 5: ten clients connecting at once
        // lose SYNs, and each lost one costs a 1 s retransmit. Linux lets a second
        // listen() raise it.
        if (::listen(listenFd, 128) != 0) Die("cannot raise the listen backlog");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FileServer() {
        server_.stop();
        thread_.join();
    }
    FileServer(const FileServer&) = delete;
    FileServer& operator=(const FileServer&) = delete;
    int Port() const { return port_; }
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(port_) + "/pkg"; }

private:
    std::map<std::string, std::string, std::less<>> files_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

inline int Serve(const fs::path& dir) {
    FileServer server(dir);
    std::printf("%d\n", server.Port());
    std::fflush(stdout);
    // Until whoever started us closes our input.
    char buf[256];
    while (::read(STDIN_FILENO, buf, sizeof buf) > 0) {
    }
    return 0;
}

}  // namespace benchdl
