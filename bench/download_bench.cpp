// The client side of bench/download_vs_curl.sh, in a program that loads only
// what a download needs, so that its start-up is no larger than curl's (the
// server is download_serve):
//   download_bench --make-files DIR   writes the 200-file package into DIR (new or empty)
//   download_bench --download URL     one download of the package at URL into a fresh
//                                     temporary cache; exit 0 when every file arrived
#include <cstring>
#include <filesystem>

#include "bench/DownloadBench.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    using namespace benchdl;
    platform::Log::SetConsoleLevel(platform::Log::Level::Error);
    if (argc == 3 && std::strcmp(argv[1], "--make-files") == 0) {
        const fs::path dir = argv[2];
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec || !fs::is_empty(dir, ec)) Die(dir.string() + " is not a new or empty folder");
        MakeFiles(dir);
        return 0;
    }
    // Pumped as the game's start-up steps its frames while the resource check
    // downloads (GameLaunch::StepUntil): a frame, then a 1 ms sleep.
    if (argc == 3 && std::strcmp(argv[1], "--download") == 0) return DownloadOnce(argv[2], std::chrono::milliseconds(1));
    std::fprintf(stderr, "usage: download_bench --make-files DIR | --download URL\n");
    return 2;
}
