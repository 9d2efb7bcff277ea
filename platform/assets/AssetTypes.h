#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "platform/core/Object.h"

namespace platform {

/// Asset kinds by file extension: how the bytes of a package file become an
/// asset object. Facilities register their own kinds (".wav" clips, sprites);
/// engine templates (".json" -> GameObjectTemplate) are built in.
///
/// The extension of a path is the text from the first dot of its file name up
/// to the next dot or the end, dot included: "levels/Level01.json" -> ".json",
/// "ui/Back.png.meta" -> ".png". Compared exactly.
/// Loaders run on the main thread. Register at start-up, before loads begin.
class AssetTypes {
public:
    AssetTypes() = delete;

    /// bytes (+ the asset's path, for messages) -> asset, or null on bad data.
    using Loader = std::function<std::shared_ptr<Object>(std::string_view bytes, const std::string& path)>;

    struct Kind {
        std::string extension;
        std::type_index type = typeid(void);
        Loader load;
    };

    /// Registers (or replaces) the kind of `extension`. `loader` takes the bytes,
    /// or the bytes and the asset's path, and returns std::shared_ptr<T> (null: bad data).
    template <typename T, typename F> static void Register(std::string extension, F loader) {
        static_assert(std::is_base_of_v<Object, T>, "assets derive from platform::Object");
        Loader wrapped;
        if constexpr (std::is_invocable_v<F, std::string_view, const std::string&>) {
            wrapped = [f = std::move(loader)](std::string_view b, const std::string& p) -> std::shared_ptr<Object> {
                return std::shared_ptr<T>(f(b, p));
            };
        } else {
            wrapped = [f = std::move(loader)](std::string_view b, const std::string&) -> std::shared_ptr<Object> {
                return std::shared_ptr<T>(f(b));
            };
        }
        Insert(Kind{std::move(extension), typeid(T), std::move(wrapped)});
    }

    /// The kind of `extension` (".json"), or null.
    static const Kind* Find(std::string_view extension);
    /// The kind for a file path by its extension, or null.
    static const Kind* ForPath(std::string_view path);
    /// The extension of `path` as described above ("" when its name has no dot).
    static std::string ExtensionOf(std::string_view path);
    /// The address of `path`: its file name without folder and extension.
    static std::string AddressOf(std::string_view path);

private:
    static void Insert(Kind kind);
};

}  // namespace platform
