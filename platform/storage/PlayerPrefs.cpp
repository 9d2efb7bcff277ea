#include "platform/storage/PlayerPrefs.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/JsonObjectFile.h"
#include "platform/storage/StorageFolder.h"
#include "platform/storage/StorageWriter.h"

namespace platform {
namespace {

constexpr std::string_view kWhat = "preferences file";

struct State {
    std::mutex mutex;
    bool loaded = false;
    std::uint64_t generation = 0;  // StorageFolder generation the values were loaded from
    nlohmann::json values = nlohmann::json::object();
    bool dirty = false;
    bool blocked = false;  // a damaged file is still in the way
};

State& S() {
    static State* s = new State();  // never destroyed: usable from static destructors
    return *s;
}

void LoadLocked(State& s) {
    auto loaded = storage_detail::LoadObject(PlayerPrefs::Path(), kWhat);
    s.values = std::move(loaded.object);
    s.blocked = loaded.blocked;
    s.dirty = false;
    s.loaded = true;
}

// Called with the mutex held by every entry point.
State& Ready(std::unique_lock<std::mutex>& lock) {
    State& s = S();
    lock = std::unique_lock(s.mutex);
    const std::uint64_t gen = StorageFolder::Generation();
    if (s.loaded && s.generation == gen) return s;
    if (s.loaded && s.dirty)
        Log::Warning("PlayerPrefs: the storage folder changed; unsaved preference changes are dropped");
    s.generation = gen;
    LoadLocked(s);
    return s;
}

// Stores value under key; marks dirty only on a real change.
void Put(State& s, std::string_view key, nlohmann::json value) {
    auto it = s.values.find(key);
    if (it != s.values.end() && *it == value && it->type() == value.type()) return;
    s.values[std::string(key)] = std::move(value);
    s.dirty = true;
}

const nlohmann::json* Find(const State& s, std::string_view key) {
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &*it;
}

// The shortest text that reads back as the same float ("0.1", not
// "0.100000001490116"), as the double the JSON file will hold.
double FloatForJson(float f) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    if (ec == std::errc()) std::from_chars(buf, end, d);
    return d;
}

}  // namespace

std::string PlayerPrefs::Path() { return StorageFolder::PathFor(kFileName); }

bool PlayerPrefs::SetInt(std::string_view key, int value) {
    std::unique_lock<std::mutex> lock;
    Put(Ready(lock), key, value);
    return true;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    std::unique_lock<std::mutex> lock;
    const nlohmann::json* v = Find(Ready(lock), key);
    if (v == nullptr) return defaultValue;
    if (v->is_number_unsigned()) {
        auto u = v->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : defaultValue;
    }
    if (v->is_number_integer()) {
        auto i = v->get<std::int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max() ? static_cast<int>(i)
                                                                                              : defaultValue;
    }
    return defaultValue;
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Errorf("PlayerPrefs: SetFloat(\"{}\") refused {}: JSON cannot store it", key, value);
        return false;
    }
    std::unique_lock<std::mutex> lock;
    Put(Ready(lock), key, FloatForJson(value));
    return true;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    std::unique_lock<std::mutex> lock;
    const nlohmann::json* v = Find(Ready(lock), key);
    if (v == nullptr || !v->is_number_float()) return defaultValue;
    const double d = v->get<double>();
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return defaultValue;  // hand-edited
    return static_cast<float>(d);
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    nlohmann::json v = std::string(value);
    try {
        (void)v.dump();  // throws for text that is not UTF-8; better now than at Save
    } catch (const nlohmann::json::exception&) {
        Log::Errorf("PlayerPrefs: SetString(\"{}\") refused: the text is not valid UTF-8", key);
        return false;
    }
    std::unique_lock<std::mutex> lock;
    Put(Ready(lock), key, std::move(v));
    return true;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::unique_lock<std::mutex> lock;
    const nlohmann::json* v = Find(Ready(lock), key);
    if (v == nullptr || !v->is_string()) return std::string(defaultValue);
    return v->get<std::string>();
}

bool PlayerPrefs::HasKey(std::string_view key) {
    std::unique_lock<std::mutex> lock;
    return Find(Ready(lock), key) != nullptr;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    std::unique_lock<std::mutex> lock;
    State& s = Ready(lock);
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    std::unique_lock<std::mutex> lock;
    State& s = Ready(lock);
    if (s.values.empty()) return;
    s.values = nlohmann::json::object();
    s.dirty = true;
}

bool PlayerPrefs::Save() {
    storage_detail::StorageWriter::Flush();  // an older background write must not land after this one
    std::unique_lock<std::mutex> lock;
    State& s = Ready(lock);
    if (!s.dirty) return true;
    const std::string path = Path();
    if (s.blocked) {
        auto again = storage_detail::LoadObject(path, kWhat);  // logs again when still stuck
        if (again.blocked) return false;
        // Out of the way now (or repaired meanwhile): keep what the file holds, under our values.
        for (auto& [k, v] : s.values.items()) again.object[k] = v;
        s.values = std::move(again.object);
        s.blocked = false;
    }
    if (!storage_detail::WriteObject(path, s.values, kWhat)) return false;
    s.dirty = false;
    return true;
}

bool PlayerPrefs::SaveInBackground() {
    {
        std::unique_lock<std::mutex> lock;
        State& s = Ready(lock);
        if (!s.dirty) return true;
        if (!s.blocked) {
            storage_detail::StorageWriter::Queue(Path(), s.values, std::string(kWhat));
            s.dirty = false;
            return true;
        }
    }
    return Save();  // a damaged file in the way: Save tries to move it aside, or refuses
}

bool PlayerPrefs::Flush() {
    const bool written = storage_detail::StorageWriter::Flush();
    return Save() && written;
}

void PlayerPrefs::Reload() {
    storage_detail::StorageWriter::Flush();  // the file read is the one last asked for
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.generation = StorageFolder::Generation();
    LoadLocked(s);
}

}  // namespace platform
