/*
 * Reads and writes single texts and integers in the save file. Loads and saves both pass the key
 * through ZBTools::FullKey, so callers use the same short key for both. A missing key returns the
 * default silently and a value of the wrong type returns it with an error line; in neither case is
 * the default stored.
 */
#include "kit/core/ZBEasySaveManager.h"

#include <limits>

#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBTools.h"
#include "platform/storage/SaveFile.h"

namespace kit {

using platform::SaveFile;

std::string ZBEasySaveManager::LoadSimpleData(std::string_view key, std::string_view defaultValue) {
    const std::string full = ZBTools::FullKey(key);
    if (!SaveFile::KeyExists(full)) return std::string(defaultValue);
    auto value = SaveFile::Load(full);
    if (!value || !value->is_string()) {
        ZBDebugger::LogError("save store: '" + full + "' does not hold a text; using the default");
        return std::string(defaultValue);
    }
    return value->get<std::string>();
}

void ZBEasySaveManager::SaveSimpleData(std::string_view key, std::string_view value) {
    SaveFile::Save(ZBTools::FullKey(key), std::string(value));
}

int ZBEasySaveManager::LoadSimpleDataInt(std::string_view key, int defaultValue) {
    const std::string full = ZBTools::FullKey(key);
    if (!SaveFile::KeyExists(full)) return defaultValue;
    auto value = SaveFile::Load(full);
    // Unsigned values are compared as uint64_t, because a huge one read as int64_t could turn
    // negative and pass. So 3000000000 is refused, while -5 takes the signed branch and fits; 2.5
    // is no integer and is refused.
    const bool fits = value && value->is_number_integer() &&
                      (value->is_number_unsigned()
                           ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                           : value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                 value->get<std::int64_t>() <= std::numeric_limits<int>::max());
    if (!fits) {
        ZBDebugger::LogError("save store: '" + full + "' does not hold a 32-bit integer; using the default");
        return defaultValue;
    }
    return static_cast<int>(value->get<std::int64_t>());
}

void ZBEasySaveManager::SaveSimpleDataInt(std::string_view key, int value) { SaveFile::Save(ZBTools::FullKey(key), value); }

}  // namespace kit
