#pragma once
#include <string>

namespace platform {

/// Where a package file lives on the resource server. Called on the main thread.
class IRemoteServices {
public:
    virtual ~IRemoteServices() = default;
    virtual std::string GetRemoteMainURL(const std::string& fileName) = 0;
    /// Tried on the retries of a file that failed at the main address.
    virtual std::string GetRemoteFallbackURL(const std::string& fileName) = 0;
};

}  // namespace platform
