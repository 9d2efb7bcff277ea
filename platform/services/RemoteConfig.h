#pragma once
#include <string>
#include <string_view>

namespace platform {

/// Remote configuration as the kit reads it: values by key, active once a
/// fetch has been activated (before that, nothing is active and readers use
/// their defaults). Main thread.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    /// Whether fetched values are active.
    virtual bool activated() const = 0;
    /// The active value's text for `key`; empty when nothing is active or the
    /// key has no value.
    virtual std::string GetValue(std::string_view key) = 0;
};

}  // namespace platform
