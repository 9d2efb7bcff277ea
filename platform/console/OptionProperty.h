#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace platform {

/// A value of an option: its type is the variant's alternative.
using OptionValue = std::variant<bool, std::int32_t, float, std::string>;

enum class OptionType { Bool, Int, Float, String };

/// Name of a type for messages ("bool", "int", "float", "string").
std::string_view OptionTypeName(OptionType type);
OptionType OptionTypeOf(const OptionValue& value);

/// One public property of an options object as the console lists it.
struct OptionProperty {
    std::string name;
    OptionType type = OptionType::Bool;
    std::string category;  // "" for the console's default category
    std::function<OptionValue()> get;
    std::function<void(const OptionValue&)> set;  // empty: read-only

    /// A typed property; `set` may be empty for a read-only one.
    template <typename T>
    static OptionProperty Make(std::string name, std::function<T()> get, std::function<void(T)> set = {},
                               std::string category = {}) {
        static_assert(std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> ||
                          std::is_same_v<T, std::string>,
                      "options are bool, int32, float or string");
        OptionProperty p;
        p.name = std::move(name);
        p.category = std::move(category);
        p.type = OptionTypeOf(OptionValue(T{}));
        p.get = [g = std::move(get)] { return OptionValue(g()); };
        if (set) p.set = [s = std::move(set)](const OptionValue& v) { s(std::get<T>(v)); };
        return p;
    }
};

}  // namespace platform
