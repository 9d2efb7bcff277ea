#pragma once
// The local kit backend (tools/kitserver) as a test starts it: on a free
// loopback port, its address read from the first line it prints, its further
// output kept (so it never blocks on a full pipe), ended with the test.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace kittest {

class KitServerProcess {
public:
    static constexpr const char* kFirstLine = "kitserver listening on ";

    /// Starts `exe --port 0 <args>`; url() is empty when it did not come up (see output()).
    KitServerProcess(const std::string& exe, std::vector<std::string> args, const std::string& stderrPath) {
        std::vector<std::string> all = {exe, "--port", "0"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int rc = posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            pid_ = -1;
            close(fds[0]);
            return;
        }
        fd_ = fds[0];
        reader_ = std::thread([this] { Read(); });
        // A generous guard for a loaded machine; the address normally comes at once.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            {
                std::lock_guard lock(mutex_);
                if (const auto nl = out_.find('\n'); nl != std::string::npos) {
                    const std::string line = out_.substr(0, nl);
                    if (line.rfind(kFirstLine, 0) == 0) url_ = line.substr(std::string(kFirstLine).size());
                    break;
                }
                if (ended_) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    KitServerProcess(const KitServerProcess&) = delete;
    KitServerProcess& operator=(const KitServerProcess&) = delete;
    ~KitServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        if (reader_.joinable()) reader_.join();
        if (fd_ >= 0) close(fd_);
    }

    /// "http://127.0.0.1:PORT", or empty.
    const std::string& url() const { return url_; }
    std::string output() const {
        std::lock_guard lock(mutex_);
        return out_;
    }

private:
    void Read() {
        char buf[4096];
        for (ssize_t n; (n = read(fd_, buf, sizeof buf)) > 0;) {
            std::lock_guard lock(mutex_);
            out_.append(buf, static_cast<std::size_t>(n));
        }
        std::lock_guard lock(mutex_);
        ended_ = true;
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::string out_;
    bool ended_ = false;
    std::string url_;
};

}  // namespace kittest
