#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

/// One typed parameter of a Firebase event.
struct FirebaseParameter {
    std::string name;
    std::variant<std::string, std::int64_t, double> value;
};

/// Firebase Analytics as the kit uses it: the dependency check of the
/// Firebase libraries and events with parameter lists.
class IFirebaseAnalytics {
public:
    static constexpr std::size_t kMaxEventNameLength = 40;
    /// The client's rule for event names: 1 to 40 letters, digits and
    /// underscores (ASCII), starting with a letter. Empty when `name` keeps
    /// it, else the reason; the client drops an event whose name breaks it.
    static std::string EventNameProblem(std::string_view name) {
        if (name.empty() || name.size() > kMaxEventNameLength) return "name must be 1 to 40 characters";
        if (!IsLetter(name[0])) return "name must start with a letter";
        for (char c : name)
            if (!IsLetter(c) && !(c >= '0' && c <= '9') && c != '_') return "name may hold only letters, digits and _";
        return {};
    }
    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    virtual ~IFirebaseAnalytics() = default;
    /// Checks (and where it can, fixes) the client's dependencies; `done`
    /// gets the status (0: available) on the client's own thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(int status)> done) = 0;
    /// Sends one event. Main thread.
    virtual void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) = 0;
};

}  // namespace platform
