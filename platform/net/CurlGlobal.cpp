#include "platform/net/CurlGlobal.h"

#include <mutex>

#include <curl/curl.h>

namespace platform {

namespace {
std::mutex& GlobalMutex() {
    static std::mutex m;
    return m;
}
int g_users = 0;
bool g_initialised = false;
}  // namespace

CurlGlobal::CurlGlobal() {
    std::lock_guard lock(GlobalMutex());
    if (g_users == 0) g_initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    ++g_users;
    ok_ = g_initialised;
}

CurlGlobal::~CurlGlobal() {
    std::lock_guard lock(GlobalMutex());
    if (--g_users == 0 && g_initialised) {
        curl_global_cleanup();
        g_initialised = false;
    }
}

int CurlGlobal::Users() {
    std::lock_guard lock(GlobalMutex());
    return g_users;
}

}  // namespace platform
