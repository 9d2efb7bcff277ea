// The save file as the game finds it on disk: read, a record written back, read again.
// A damaged file must be moved aside and the game go on with an empty one.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/SaveFile.h"
#include "platform/storage/StorageFolder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
// In memory where there is a tmpfs: every save syncs to disk, which would make the run crawl.
const std::string& Folder() {
    static const std::string* folder = [] {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        auto* made = new std::string((base / "tl-fuzz-save-XXXXXX").string());  // kept for the exit handler
        if (!::mkdtemp(made->data())) std::abort();
        StorageFolder::SetRoot(*made);
        Log::SetEnabled(false);
        std::atexit([] { fs::remove_all(Folder()); });
        return made;
    }();
    return *folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = Folder();
    const std::string path = folder + "/" + SaveFile::kDefaultFile;
    if (!AtomicFile::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(data), size))) std::abort();
    SaveFile::ClearCache();
    (void)SaveFile::Load("record");
    if (!SaveFile::Save("fuzz", 1)) std::abort();  // damaged or not, the next save must land
    SaveFile::ClearCache();
    if (SaveFile::Load("fuzz") != nlohmann::json(1)) std::abort();
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) fs::remove_all(e.path(), ec);
    return 0;
}
