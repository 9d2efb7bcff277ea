// Property lists from outside (binary or XML, damaged or of any top-level
// type): read or refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "kit/core/ZBPlist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)kit::ZBPlist::ReadPairs(bytes);
    return 0;
}
