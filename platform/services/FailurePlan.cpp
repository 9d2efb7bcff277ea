#include "platform/services/FailurePlan.h"

namespace platform {

FailurePlan::FailurePlan(const FailurePlan& other) {
    std::lock_guard lock(other.mutex_);
    entries_ = other.entries_;
}

FailurePlan& FailurePlan::operator=(const FailurePlan& other) {
    if (this == &other) return *this;
    std::map<std::string, Entry, std::less<>> copy;
    {
        std::lock_guard lock(other.mutex_);
        copy = other.entries_;
    }
    std::lock_guard lock(mutex_);
    entries_ = std::move(copy);
    return *this;
}

std::optional<FailurePlan> FailurePlan::FromJson(const nlohmann::json& value, std::string* error) {
    FailurePlan plan;
    if (value.is_null()) return plan;
    auto fail = [&](const std::string& why) -> std::optional<FailurePlan> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!value.is_object()) return fail("\"fail\" must be an object of call names");
    for (const auto& [call, entry] : value.items()) {
        if (entry.is_string()) {
            plan.Set(call, entry.get<std::string>());
        } else if (entry.is_object()) {
            std::string message = "injected failure";
            int times = 0;
            for (const auto& [key, v] : entry.items()) {
                if (key == "message" && v.is_string()) {
                    message = v.get<std::string>();
                } else if (key == "times" && v.is_number_integer() && v.get<long long>() >= 0 &&
                           v.get<long long>() <= 1000000) {
                    times = v.get<int>();
                } else {
                    return fail("\"fail\"." + call + "." + key + ": expected \"message\" (text) or \"times\" (a count >= 0)");
                }
            }
            plan.Set(call, message, times);
        } else {
            return fail("\"fail\"." + call + ": expected a message text or {\"message\", \"times\"}");
        }
    }
    return plan;
}

void FailurePlan::Set(const std::string& call, const std::string& message, int times) {
    std::lock_guard lock(mutex_);
    entries_[call] = Entry{message.empty() ? "injected failure" : message, times > 0 ? times : -1};
}

void FailurePlan::Clear(const std::string& call) {
    std::lock_guard lock(mutex_);
    entries_.erase(call);
}

std::optional<std::string> FailurePlan::Take(std::string_view call) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(call);
    if (it == entries_.end()) return std::nullopt;
    std::string message = it->second.message;
    if (it->second.remaining > 0 && --it->second.remaining == 0) entries_.erase(it);
    return message;
}

}  // namespace platform
