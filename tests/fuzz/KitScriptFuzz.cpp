// Kit-lab scripts as a developer or a generator writes them: any text is
// read or refused with a reason, never a crash (deep arguments included).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/kit-lab/KitScript.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (platform::Log::SetEnabled(false), true);
    (void)quiet;
    std::string error;
    auto script = kitlab::KitScript::ParseText(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!script && error.empty()) std::abort();
    return 0;
}
