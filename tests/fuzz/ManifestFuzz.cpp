// Package manifests from a server or the cache. What Parse accepts must write
// back and read again as the same manifest.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/assets/PackageManifest.h"

using namespace platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto m = PackageManifest::Parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!m) {
        if (error.empty()) std::abort();
        return 0;
    }
    auto again = PackageManifest::Parse(m->ToJson(), &error);
    if (!again || again->ToJson() != m->ToJson()) std::abort();
    for (const auto& b : m->bundles)
        if (!PackageManifest::IsSafeFileName(b.file)) std::abort();
    return 0;
}
