#pragma once
#include <ctime>
#include <string>

namespace platform {

/// "YYYYMMDD-HHMMSS" for now, in local time: for names of files and records
/// kept aside.
inline std::string LocalTimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

}  // namespace platform
