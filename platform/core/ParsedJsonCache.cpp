/*
 * Keeps parsed documents in one process-wide map behind a mutex. Parse looks for the key with
 * identical bytes, and otherwise parses without the lock and takes it again to store the result,
 * evicting an entry if the map is full. Text that fails to parse leaves an entry already held
 * under its key untouched.
 */
#include "platform/core/ParsedJsonCache.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

#include "platform/core/BoundedJson.h"

namespace platform {
namespace {

struct Entry {
    std::string bytes;
    std::shared_ptr<const nlohmann::json> doc;
    // Value of Cache::clock at the last hit or store; the smallest one marks the entry to evict.
    std::uint64_t lastUse = 0;
};

struct Cache {
    std::mutex mutex;
    std::map<std::string, Entry, std::less<>> entries;
    std::uint64_t clock = 0;
};

Cache& C() {
    static Cache* c = new Cache();  // lives for the process: loads may run while statics are torn down
    return *c;
}

}  // namespace

std::shared_ptr<const nlohmann::json> ParsedJsonCache::Parse(const std::string& key, std::string_view text,
                                                             std::string* error) {
    Cache& c = C();
    {
        std::lock_guard lock(c.mutex);
        auto it = c.entries.find(key);
        if (it != c.entries.end() && it->second.bytes == text) {
            it->second.lastUse = ++c.clock;
            return it->second.doc;
        }
    }
    // Parsed outside the lock: a large document must not hold up other loads.
    std::optional<nlohmann::json> parsed = ParseBoundedJson(text, error);
    if (!parsed) return nullptr;
    auto doc = std::make_shared<const nlohmann::json>(std::move(*parsed));
    // Another thread may have stored this key meanwhile; the later store wins, and documents
    // already handed out live on through their shared_ptr.
    std::lock_guard lock(c.mutex);
    // Replacing a key already present does not grow the map, so nothing is evicted for it.
    if (c.entries.size() >= kMaxEntries && !c.entries.count(key)) {
        auto oldest = c.entries.begin();
        for (auto it = c.entries.begin(); it != c.entries.end(); ++it)
            if (it->second.lastUse < oldest->second.lastUse) oldest = it;
        c.entries.erase(oldest);
    }
    Entry& e = c.entries[key];
    e.bytes.assign(text);
    e.doc = doc;
    e.lastUse = ++c.clock;
    return doc;
}

void ParsedJsonCache::Clear() {
    Cache& c = C();
    std::lock_guard lock(c.mutex);
    c.entries.clear();
}

std::size_t ParsedJsonCache::size() {
    Cache& c = C();
    std::lock_guard lock(c.mutex);
    return c.entries.size();
}

}  // namespace platform
