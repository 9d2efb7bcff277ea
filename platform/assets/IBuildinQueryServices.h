#pragma once
#include <string>

namespace platform {

/// Whether a package file ships inside the app (in the built-in package
/// folder), so that it needs no download. Called on the main thread.
class IBuildinQueryServices {
public:
    virtual ~IBuildinQueryServices() = default;
    /// `fileCRC` is the file's CRC-32 as 8 lower-case hex digits.
    virtual bool Query(const std::string& packageName, const std::string& fileName, const std::string& fileCRC) = 0;
};

}  // namespace platform
