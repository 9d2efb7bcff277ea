#pragma once
#include <string>

#include "platform/assets/IRemoteServices.h"

namespace game {

/// Addresses of package files under the server roots.
class RemoteServices : public platform::IRemoteServices {
public:
    static constexpr const char* kSeparator = "/";
    RemoteServices(std::string defaultHostServer, std::string fallbackHostServer);

    std::string GetRemoteMainURL(const std::string& fileName) override;
    std::string GetRemoteFallbackURL(const std::string& fileName) override;

    std::string defaultHostServer;
    std::string fallbackHostServer;
};

}  // namespace game
