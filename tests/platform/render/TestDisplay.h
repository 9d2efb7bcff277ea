#pragma once
#include <poll.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace rendertest {

/// An X display for window tests. A private Xvfb is started on a free display
/// number (Xvfb picks it with -displayfd, so parallel test processes never
/// collide) and stopped when the process ends; without Xvfb an existing
/// DISPLAY is used. Returns "" when a display is ready, else why there is none.
inline std::string EnsureDisplay() {
    static std::string result = [] {
        std::string xvfb;
        if (const char* path = std::getenv("PATH")) {
            std::stringstream dirs(path);
            for (std::string dir; std::getline(dirs, dir, ':');) {
                std::error_code ec;
                if (!dir.empty() && std::filesystem::exists(dir + "/Xvfb", ec)) {
                    xvfb = dir + "/Xvfb";
                    break;
                }
            }
        }
        if (xvfb.empty()) {
            const char* d = std::getenv("DISPLAY");
            if (d && *d) return std::string();
            return std::string("no display: neither DISPLAY is set nor Xvfb installed (package xvfb)");
        }
        int fds[2];
        if (pipe(fds) != 0) return std::string("no pipe for Xvfb");
        const std::string fd = std::to_string(fds[1]);
        static pid_t pid = fork();
        if (pid == 0) {
            // The server goes with this process however it ends, and keeps off its output.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(fds[0]);
            const int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, 0);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            return std::string("Xvfb did not start");
        }
        std::atexit([] {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        });
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return std::string("Xvfb gave no display number");
        setenv("DISPLAY", (":" + number).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        unsetenv("WAYLAND_DISPLAY");
        return std::string();
    }();
    return result;
}

}  // namespace rendertest
