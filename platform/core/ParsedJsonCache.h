#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

/// Documents read again and again (a scene loaded at every level end, a level's
/// template) are parsed once per process: the parsed form is kept with the
/// bytes it came from, and reused only while a later read of the same key
/// brings exactly those bytes, so a changed file or package is parsed anew.
/// Bounded (the least recently used entries go). Any thread.
class ParsedJsonCache {
public:
    /// Entries kept at most.
    static constexpr std::size_t kMaxEntries = 64;

    /// `text` parsed as ParseBoundedJson does, shared; null with the reason in
    /// *error for text that is not JSON (nothing is kept for it).
    static std::shared_ptr<const nlohmann::json> Parse(const std::string& key, std::string_view text,
                                                       std::string* error = nullptr);
    /// Forgets every entry.
    static void Clear();
    /// Entries held now.
    static std::size_t size();
};

}  // namespace platform
