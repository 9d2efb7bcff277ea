// Scene files: the bounded reader, then the objects built into a scene that is
// not live (as a load stages them), with the engine's own component types.
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSetup.h"

#include "platform/core/BoundedJson.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneData.h"

using namespace platform;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpEngineTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto doc = ParseBoundedJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!doc) return 0;
    Scene store("Fuzz", "fuzz.json", -1, false);
    std::string error;
    (void)SceneData::Build(*doc, "fuzz.json", store, nullptr, &error);
    return 0;
}
