// Level map templates as a package load reads them: bytes of a ".json" asset.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzSetup.h"

#include "platform/assets/AssetTypes.h"

using namespace platform;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpEngineTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AssetTypes::Kind* kind = AssetTypes::Find(".json");
    if (!kind) std::abort();
    (void)kind->load(std::string_view(reinterpret_cast<const char*>(data), size), "levels/Fuzz.json");
    return 0;
}
