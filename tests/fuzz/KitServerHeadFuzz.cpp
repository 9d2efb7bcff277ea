// kitserver's reading of a request's line and headers, the first bytes any
// client sends: any bytes give a request or the status to refuse it with,
// never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tools/kitserver/EventHttpServer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int status = 0;
    const auto head = kitserver::EventHttpServer::ParseHead(text, &status);
    if (!head) {
        if (status != 400 && status != 501 && status != 505) std::abort();
        return 0;
    }
    if (head->method.empty() || head->path.empty()) std::abort();
    for (const auto& [name, value] : head->headers)
        if (name.empty() || name.find_first_of("\r\n:") != std::string_view::npos ||
            value.find_first_of("\r\n") != std::string_view::npos)
            std::abort();
    return 0;
}
