#pragma once
#include <string>
#include <unordered_map>

#include "game/state/BuildinFileManifest.h"

namespace game {

/// The built-in files of one package, by file name.
class PackageQuery {
public:
    PackageQuery() { files.reserve(1000); }
    std::unordered_map<std::string, BuildinFileManifest::Element> files;
};

}  // namespace game
