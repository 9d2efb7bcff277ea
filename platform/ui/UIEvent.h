#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Handle.h"

namespace platform {

class GameObject;

/// One call stored in data: a registered method (ComponentRegistry Method) of a
/// component on the target object. `component` picks the component type by its
/// registered name; empty: the first component whose type has the method.
struct PersistentCall {
    Handle<GameObject> target;
    std::string component;
    std::string method;
};

/// An event with calls from data (run first, in order) and listeners added by
/// code. Data naming a method its target lacks does not load; a call whose
/// target is gone (or lost the method) by the time it runs is skipped with a
/// warning. Listeners added or removed while it runs take effect next time.
///
/// In data: [ { "target": {"ref": "id"}, "method": "Name", "component": "Type" } ]
class UIEvent {
public:
    using Listener = std::function<void()>;

    /// Returns an id for RemoveListener (never 0).
    int AddListener(Listener listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void AddPersistentCall(PersistentCall call) { persistentCalls.push_back(std::move(call)); }
    void Invoke();

    std::vector<PersistentCall> persistentCalls;

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

template <> struct FieldTraits<UIEvent> {
    static bool Read(UIEvent& v, const nlohmann::json& j, LoadContext& ctx);
    /// Copies the calls (targets inside the copied tree point at the copies);
    /// code listeners are not copied.
    static void Copy(UIEvent& d, const UIEvent& s, const CopyContext& ctx);
};

}  // namespace platform
