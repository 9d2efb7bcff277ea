#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

/// The failures a stand-in is told to give, by call name. In a settings file,
/// a client's "fail" member:
///
///   "fail": {"GetBundleId": "no activity",                  // every call fails
///            "ShowToast": {"message": "busy", "times": 2}}  // the next 2 calls fail
///
/// Thread-safe: stand-ins ask from any thread.
class FailurePlan {
public:
    FailurePlan() = default;
    FailurePlan(const FailurePlan& other);
    FailurePlan& operator=(const FailurePlan& other);

    /// Reads a "fail" member (null: no failures). nullopt, with the reason in
    /// *error, when it is not an object of texts or {message, times} objects.
    static std::optional<FailurePlan> FromJson(const nlohmann::json& value, std::string* error);

    /// `call` fails with `message` the next `times` calls (0: every call).
    void Set(const std::string& call, const std::string& message, int times = 0);
    void Clear(const std::string& call);
    /// The failure message when this call of `call` is to fail (uses up one of
    /// its times), else nullopt.
    std::optional<std::string> Take(std::string_view call);

private:
    struct Entry {
        std::string message;
        int remaining = -1;  // -1: always
    };
    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace platform
