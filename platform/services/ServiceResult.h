#pragma once
#include <optional>
#include <string>
#include <utility>

namespace platform {

/// What an outside client's call answered: a value, or the client's failure
/// (its message; never empty). The caller decides what a failure means.
template <typename T>
struct ServiceResult {
    std::optional<T> value;
    std::string error;

    static ServiceResult Ok(T v) { return {std::move(v), {}}; }
    static ServiceResult Fail(std::string message) { return {std::nullopt, message.empty() ? "failed" : std::move(message)}; }
    bool ok() const { return value.has_value(); }
    /// The value, or `fallback` when the call failed.
    T ValueOr(T fallback) const { return value ? *value : std::move(fallback); }
};

/// A call without a value: ok, or the client's failure message.
struct ServiceStatus {
    std::string error;

    static ServiceStatus Ok() { return {}; }
    static ServiceStatus Fail(std::string message) { return {message.empty() ? "failed" : std::move(message)}; }
    bool ok() const { return error.empty(); }
};

}  // namespace platform
