#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kit {

/// Actions by integer code, for events coming back from the native side.
/// Several actions under one code run in registration order. Main thread only.
class ZBNativeCallback {
public:
    ZBNativeCallback() = delete;

    /// An action as the registry holds it; the same Action unregisters what it registered.
    using Action = std::shared_ptr<const std::function<void(const std::string&)>>;
    static Action MakeAction(std::function<void(const std::string&)> fn);

    /// Appends `action` under `code`.
    static void RegisterAction(int code, Action action);
    /// Removes the last occurrence of `action` under `code`; the code keeps an
    /// (possibly empty) entry. An unknown code is ignored.
    static void UnRegisterAction(int code, const Action& action);
    /// Runs the actions under `code` with `text`, in order; false when the code has none.
    static bool Dispatch(int code, const std::string& text);
    /// Whether `code` has an entry (empty or not).
    static bool HasEntry(int code);
    /// Forgets every entry (tests).
    static void Clear();

private:
    static inline std::map<int, std::vector<Action>> callbacks;
};

}  // namespace kit
