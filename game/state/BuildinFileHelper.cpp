/*
 * Answers whether a file is in the built-in list, from a map of packages that each hold a map of
 * files. The first query fills it through Init; a missing or unusable list leaves it empty, so
 * each lookup then gives false.
 */
#include "game/state/BuildinFileHelper.h"

#include "game/state/GameQueryServices.h"
#include "platform/assets/BuiltinResources.h"
#include "platform/core/Log.h"

namespace game {

bool BuildinFileHelper::FileExists(const std::string& packageName, const std::string& fileName,
                                   const std::string& fileCRC32) {
    if (!initialised) Init();
    auto pkg = packageQueries.find(packageName);
    if (pkg == packageQueries.end()) return false;
    auto file = pkg->second.files.find(fileName);
    if (file == pkg->second.files.end()) return false;
    // The CRC is compared as text, so "0a1b" and "0A1B" differ.
    if (GameQueryServices::checkFileCrc) return file->second.FileCRC32 == fileCRC32;
    return true;
}

void BuildinFileHelper::Init() {
    if (initialised) return;
    initialised = true;  // before the load: a missing list is not looked for again
    auto doc = platform::BuiltinResources::LoadJson(BuildinFileManifest::kResourceName);
    if (!doc) return;
    std::string error;
    auto manifest = BuildinFileManifest::FromJson(*doc, &error);
    if (!manifest) {
        platform::Log::Errorf("built-in file list unusable: {}", error);
        return;
    }
    for (auto& e : manifest->BuildinFiles) {
        // Creates the package's entry when its first file is met.
        PackageQuery& q = packageQueries[e.PackageName];
        // Copied because e is moved from in the next statement, while the key and the log still
        // need the name.
        std::string name = e.FileName;
        if (!q.files.emplace(name, std::move(e)).second)
            platform::Log::Errorf("built-in file list names '{}' twice in package '{}'; the repeat is skipped", name,
                                  q.files.at(name).PackageName);
    }
}

void BuildinFileHelper::ResetForTests() {
    initialised = false;
    packageQueries.clear();
}

}  // namespace game
