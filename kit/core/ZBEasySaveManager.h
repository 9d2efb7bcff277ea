#pragma once
#include <string>
#include <string_view>

#include "kit/core/ZBSingleton.h"

namespace kit {

/// A few named texts and integers of the kit, kept in the default save file
/// (not the stored preferences) under the kit's key form (ZBTools::FullKey).
/// Every call reads or writes the file's record at once; nothing is cached here.
/// A value of another type under the key (a text read as an integer, an integer
/// out of range) reads as the default, with a log line. Main thread only.
class ZBEasySaveManager : public ZBSingleton<ZBEasySaveManager> {
public:
    std::string LoadSimpleData(std::string_view key, std::string_view defaultValue);
    void SaveSimpleData(std::string_view key, std::string_view value);
    int LoadSimpleDataInt(std::string_view key, int defaultValue);
    void SaveSimpleDataInt(std::string_view key, int value);
};

}  // namespace kit
