// Remote-configuration documents, as a server or a file serves them.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/services/RemoteConfigDocument.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto values = RemoteConfigDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!values && error.empty()) std::abort();
    return 0;
}
