#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

/// Remote configuration as the kit reads it: defaults, a fetch with a cache
/// lifetime, an activation step, and values by key, active once a fetch has
/// been activated (before that, a key gives its default or nothing).
///
/// Threads: calls on the main thread; the `done` callbacks of FetchAsync and
/// ActivateAsync run on the client's own thread.
class IRemoteConfig {
public:
    /// Last fetch status.
    static constexpr int kFetchSuccess = 0, kFetchFailure = 1, kFetchPending = 2;

    virtual ~IRemoteConfig() = default;
    /// Whether fetched values are active.
    virtual bool activated() const = 0;
    /// The active value's text for `key`; else its default; else empty.
    virtual std::string GetValue(std::string_view key) = 0;

    /// Values a key gives before anything is active, or when the active
    /// values lack it.
    virtual void SetDefaults(std::map<std::string, std::string, std::less<>> defaults) = 0;
    /// Fetches the values, from the server unless the last successful fetch
    /// is younger than `cacheSeconds`. `done(completed)`: false when the fetch
    /// could not be carried out at all; then, and when the server's answer was
    /// refused, LastFetchStatus says failure.
    virtual void FetchAsync(double cacheSeconds, std::function<void(bool completed)> done) = 0;
    virtual int LastFetchStatus() const = 0;
    /// Unix seconds of the last successful fetch; 0 before it.
    virtual std::int64_t LastFetchTime() const = 0;
    /// Makes the fetched values active; `done(changed)`.
    virtual void ActivateAsync(std::function<void(bool changed)> done) = 0;
};

}  // namespace platform
