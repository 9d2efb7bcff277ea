#pragma once
#include <fstream>
#include <string>

namespace platform {

/// Facts about the device the game runs on.
class SystemInfo {
public:
    SystemInfo() = delete;

    /// Text returned when the device has no identifier to give.
    static constexpr const char* kUnsupportedIdentifier = "n/a";

    /// The device's stable identifier: the system's machine id on Linux, read
    /// once; kUnsupportedIdentifier when there is none.
    static const std::string& deviceUniqueIdentifier() {
        static const std::string id = ReadMachineId();
        return id;
    }

private:
    static std::string ReadMachineId() {
        for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            std::ifstream in(path);
            std::string line;
            if (in && std::getline(in, line) && !line.empty()) return line;
        }
        return kUnsupportedIdentifier;
    }
};

}  // namespace platform
