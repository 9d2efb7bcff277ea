/*
 * Keeps one process-wide table from file extension to asset kind, and splits paths into the
 * extension that serves as its key and the address. The table is built on first use with the
 * template kind already in it. Insert and Find take the same mutex, but the pointer Find returns
 * is used after the lock is gone. ForPath feeds ExtensionOf into Find.
 */
#include "platform/assets/AssetTypes.h"

#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/core/ParsedJsonCache.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObjectTemplate.h"

namespace platform {
namespace {

struct Registry {
    std::mutex mutex;
    // The transparent comparator lets Find look up a string_view without building a string.
    std::map<std::string, AssetTypes::Kind, std::less<>> kinds;
};

Registry& Reg() {
    // Never deleted, so the registry stays usable while other statics are destroyed.
    static Registry* r = [] {
        auto* reg = new Registry();
        // Engine templates are a kind of their own; other facilities add theirs.
        AssetTypes::Kind tpl;
        tpl.extension = ".json";
        tpl.type = typeid(GameObjectTemplate);
        tpl.load = [](std::string_view bytes, const std::string& path) -> std::shared_ptr<Object> {
            std::string error;
            // A level's template is read at each of its starts; its parse is kept.
            auto doc = ParsedJsonCache::Parse(path, bytes, &error);
            if (!doc) {
                Log::Errorf("template '{}': {}", path, error);
                return nullptr;
            }
            auto t = GameObjectTemplate::FromJson(*doc, path, &error);
            if (!t) Log::Errorf("template '{}': {}", path, error);
            return t;
        };
        reg->kinds.emplace(tpl.extension, std::move(tpl));
        return reg;
    }();
    return *r;
}

}  // namespace

void AssetTypes::Insert(Kind kind) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    // Copied first, because the same call below needs the key and moves the kind away.
    std::string ext = kind.extension;
    r.kinds.insert_or_assign(ext, std::move(kind));
}

const AssetTypes::Kind* AssetTypes::Find(std::string_view extension) {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    auto it = r.kinds.find(extension);
    // Map nodes are stable; kinds are only replaced at start-up.
    return it == r.kinds.end() ? nullptr : &it->second;
}

const AssetTypes::Kind* AssetTypes::ForPath(std::string_view path) { return Find(ExtensionOf(path)); }

std::string AssetTypes::ExtensionOf(std::string_view path) {
    auto slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    auto dot = file.find('.');
    if (dot == std::string_view::npos) return {};
    // For "a.tar.gz" dot is 1 and next is 5, so four characters, ".tar", are taken.
    auto next = file.find('.', dot + 1);
    return std::string(file.substr(dot, next == std::string_view::npos ? std::string_view::npos : next - dot));
}

// Without a dot, find gives npos and the whole file name is kept. Files in different folders can
// share an address.
std::string AssetTypes::AddressOf(std::string_view path) {
    auto slash = path.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(file.substr(0, file.find('.')));
}

}  // namespace platform
