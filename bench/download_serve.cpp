// The server of bench/download_vs_curl.sh:
//   download_serve DIR   serves DIR at http://127.0.0.1:PORT/pkg/, prints "PORT" on
//                        stdout, stops when stdin closes
#include <cstdio>

#include "bench/DownloadServer.h"
#include "platform/core/Log.h"

int main(int argc, char** argv) {
    platform::Log::SetConsoleLevel(platform::Log::Level::Error);
    if (argc == 2) return benchdl::Serve(argv[1]);
    std::fprintf(stderr, "usage: download_serve DIR\n");
    return 2;
}
