#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/OptionProperty.h"
#include "platform/console/OptionsContainer.h"

namespace platform {

/// The debug console's options: the properties of one registered options
/// object, read and written by name with type checks. A successful write, or a
/// change the object announces itself, calls every change listener with the
/// property's name. Main thread only.
class OptionsRegistry {
public:
    OptionsRegistry() = delete;
    using ChangeListener = std::function<void(std::string_view property)>;

    /// Lists `options` (not owned; null removes it). A second call replaces the first.
    static void Register(OptionsContainer* options);
    static OptionsContainer* registered();
    /// The listed properties, in the object's order (empty without an object).
    static const std::vector<OptionProperty>& Properties();
    static const OptionProperty* Find(std::string_view name);

    /// The value, or nullopt for an unknown name.
    static std::optional<OptionValue> Get(std::string_view name);
    /// Typed read: nullopt for an unknown name or another type.
    template <typename T> static std::optional<T> GetAs(std::string_view name) {
        auto v = Get(name);
        if (!v || !std::holds_alternative<T>(*v)) return std::nullopt;
        return std::get<T>(*v);
    }
    /// Writes the property. Refused, with false and one logged warning: an
    /// unknown name, a read-only property, a value of another type (a whole
    /// number is taken for a float property), or a float that is not finite.
    static bool Set(std::string_view name, const OptionValue& value);

    /// Returns an id for RemoveChangeListener.
    static int AddChangeListener(ChangeListener listener);
    static void RemoveChangeListener(int id);

    /// Forgets the object and the listeners (tests).
    static void Reset();
};

}  // namespace platform
