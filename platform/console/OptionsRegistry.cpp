/*
 * Keeps one options object, a copy of its property list and the change listeners in a single
 * shared state. Get and Set find a property by name in that list and call its getter or setter.
 * Listeners hear of changes through Notify, which runs after a successful Set and whenever the
 * object announces a change itself.
 */
#include "platform/console/OptionsRegistry.h"

#include <cmath>
#include <map>

#include "platform/core/Log.h"

namespace platform {
namespace {
struct State {
    OptionsContainer* options = nullptr;
    int changedId = 0;
    std::vector<OptionProperty> properties;
    std::map<int, OptionsRegistry::ChangeListener> listeners;
    int nextId = 1;
};
State& S() {
    static State s;
    return s;
}
void Notify(std::string_view name) {
    auto listeners = S().listeners;  // a listener may remove itself
    for (auto& [id, l] : listeners)
        if (l) l(name);
}
}  // namespace

void OptionsRegistry::Register(OptionsContainer* options) {
    State& s = S();
    // Calls into the previous object, so that object must still be alive when it is replaced or
    // removed.
    if (s.options) s.options->RemovePropertyChanged(s.changedId);
    s.options = options;
    s.changedId = 0;
    s.properties.clear();
    if (!options) return;
    // The list is taken once; properties the object adds later do not appear until it is
    // registered again.
    s.properties = options->Properties();
    s.changedId = options->AddPropertyChanged([](OptionsContainer&, std::string_view name) { Notify(name); });
}

OptionsContainer* OptionsRegistry::registered() { return S().options; }

const std::vector<OptionProperty>& OptionsRegistry::Properties() { return S().properties; }

// The pointer leads into the stored list and is valid only until the next Register. With duplicate
// names the first one wins.
const OptionProperty* OptionsRegistry::Find(std::string_view name) {
    for (const OptionProperty& p : S().properties)
        if (p.name == name) return &p;
    return nullptr;
}

std::optional<OptionValue> OptionsRegistry::Get(std::string_view name) {
    const OptionProperty* p = Find(name);
    if (!p || !p->get) return std::nullopt;
    return p->get();
}

bool OptionsRegistry::Set(std::string_view name, const OptionValue& value) {
    const OptionProperty* p = Find(name);
    if (!p) {
        Log::Warningf("Console: no option named '{}'", name);
        return false;
    }
    if (!p->set) {
        Log::Warningf("Console: option '{}' is read-only", name);
        return false;
    }
    OptionValue v = value;
    // A whole number fits a float option, so 3 becomes 3.0; a float for an int option is refused
    // below.
    if (p->type == OptionType::Float && std::holds_alternative<std::int32_t>(v))
        v = static_cast<float>(std::get<std::int32_t>(v));
    if (OptionTypeOf(v) != p->type) {
        Log::Warningf("Console: option '{}' is of type {}, not {}", name, OptionTypeName(p->type),
                      OptionTypeName(OptionTypeOf(value)));
        return false;
    }
    if (p->type == OptionType::Float && !std::isfinite(std::get<float>(v))) {
        Log::Warningf("Console: option '{}' takes a finite number", name);
        return false;
    }
    std::string key(name);  // the setter may re-register and drop `p`
    // Copied so that the function being run outlives a list the setter may clear.
    auto set = p->set;
    set(v);
    Notify(key);
    return true;
}

int OptionsRegistry::AddChangeListener(ChangeListener listener) {
    int id = S().nextId++;
    S().listeners[id] = std::move(listener);
    return id;
}

void OptionsRegistry::RemoveChangeListener(int id) { S().listeners.erase(id); }

// Ids keep counting after a reset, so an old id cannot remove a newer listener.
void OptionsRegistry::Reset() {
    Register(nullptr);
    S().listeners.clear();
}

}  // namespace platform
