#pragma once
#include <functional>
#include <future>
#include <memory>
#include <string>

namespace platform {

class AssetBundle;

/// A bundle load in progress. Wait() finishes it on the calling thread (the
/// package calls it on a loader thread) and may be called again for the result.
class AssetBundleCreateRequest {
public:
    using Work = std::function<std::shared_ptr<AssetBundle>(std::string* error)>;
    explicit AssetBundleCreateRequest(Work work);
    /// A request that has already failed.
    static std::shared_ptr<AssetBundleCreateRequest> Failed(std::string error);

    /// The bundle, or null with error() set. Thread-safe.
    std::shared_ptr<AssetBundle> Wait();
    std::string error() const;

private:
    struct Result {
        std::shared_ptr<AssetBundle> bundle;
        std::string error;
    };
    std::shared_future<Result> result_;
};

}  // namespace platform
