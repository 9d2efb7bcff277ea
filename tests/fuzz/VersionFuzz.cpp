// Version answers of a server and saved version files.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/assets/PackageManifest.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto v = PackageManifest::ParseVersionText(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    // An accepted version has to pass the validator as well, and it cannot outgrow its input: 5
    // bytes give at most 5 characters.
    if (v && (!PackageManifest::IsValidVersion(*v) || v->size() > size)) std::abort();
    if (!v && error.empty()) std::abort();
    return 0;
}
