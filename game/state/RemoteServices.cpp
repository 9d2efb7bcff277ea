#include "game/state/RemoteServices.h"

namespace game {
namespace {

std::string Join(std::string root, const std::string& fileName) {
    // A root written with a trailing separator must not double it.
    while (!root.empty() && root.back() == '/') root.pop_back();
    return root + RemoteServices::kSeparator + fileName;
}

}  // namespace

RemoteServices::RemoteServices(std::string defaultHostServer, std::string fallbackHostServer)
    : defaultHostServer(std::move(defaultHostServer)), fallbackHostServer(std::move(fallbackHostServer)) {}

std::string RemoteServices::GetRemoteMainURL(const std::string& fileName) { return Join(defaultHostServer, fileName); }

std::string RemoteServices::GetRemoteFallbackURL(const std::string& fileName) { return Join(fallbackHostServer, fileName); }

}  // namespace game
