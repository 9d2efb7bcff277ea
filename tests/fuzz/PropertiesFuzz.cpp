// The key=value reader over any text: never crashes; every pair it gives is
// trimmed and its value holds no '=' (such lines are dropped).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "kit/core/ZBProperties.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::Log::SetEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<kit::ZBProperties::DroppedLine> dropped;
    for (const auto& [key, value] : kit::ZBProperties::Load(text, &dropped)) {
        if (kit::ZBProperties::Trim(key) != key || kit::ZBProperties::Trim(value) != value) std::abort();
        if (value.find('=') != std::string::npos || key.find('\n') != std::string::npos) std::abort();
    }
    return 0;
}
