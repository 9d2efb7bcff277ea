#pragma once
#include <cstdint>
#include <functional>
#include <string>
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
    virtual ~IFirebaseAnalytics() = default;
    /// Checks (and where it can, fixes) the client's dependencies; `done`
    /// gets the status (0: available) on the client's own thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(int status)> done) = 0;
    /// Sends one event. Main thread.
    virtual void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) = 0;
};

}  // namespace platform
