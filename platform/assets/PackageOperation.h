#pragma once
#include <string>
#include <utility>

#include "platform/engine/AsyncOperation.h"

namespace platform {

/// A package operation (initialisation, version query, manifest update) that
/// completes on the main thread. Wait on it in a routine (WaitForOperation).
class PackageOperation : public AsyncOperation {
public:
    bool succeeded() const { return isDone() && !failed(); }
    /// The version reported by the server (version queries only).
    const std::string& packageVersion() const { return packageVersion_; }

private:
    friend class ResourcePackage;
    void Finish(bool ok, std::string error = {}) { Complete(ok, std::move(error)); }
    std::string packageVersion_;
};

}  // namespace platform
