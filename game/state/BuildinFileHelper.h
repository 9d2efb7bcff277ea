#pragma once
#include <string>
#include <unordered_map>

#include "game/state/PackageQuery.h"

namespace game {

/// Index of the built-in file list, built on the first query. Main thread only.
class BuildinFileHelper {
public:
    BuildinFileHelper() = delete;

    static inline bool initialised = false;
    static inline std::unordered_map<std::string, PackageQuery> packageQueries = [] {
        std::unordered_map<std::string, PackageQuery> m;
        m.reserve(10);
        return m;
    }();

    /// Whether the list names `fileName` in `packageName` (and, with
    /// GameQueryServices::checkFileCrc, with that CRC text).
    static bool FileExists(const std::string& packageName, const std::string& fileName, const std::string& fileCRC32);
    /// Builds the index once, even when the list is missing; a repeated file
    /// name within a package is logged and skipped.
    static void Init();
    /// Forgets the index so the next query builds it again (tests).
    static void ResetForTests();
};

}  // namespace game
