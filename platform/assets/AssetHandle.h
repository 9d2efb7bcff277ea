#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Object.h"
#include "platform/engine/AsyncOperation.h"

namespace platform {

/// One load of an asset by address. Holds the asset until Release (or the
/// handle's end); the package drops bundles no asset holds any more in
/// UnloadUnusedAssets. Main thread only.
class AssetHandle : public AsyncOperation {
public:
    explicit AssetHandle(std::string address) : address_(std::move(address)) {}
    const std::string& address() const { return address_; }
    /// The asset, or null when the load failed, was released or is not done.
    const std::shared_ptr<Object>& AssetObject() const { return asset_; }
    template <typename T> std::shared_ptr<T> GetAssetObject() const { return std::dynamic_pointer_cast<T>(asset_); }
    /// Drops the handle's hold on the asset.
    void Release() { asset_.reset(); }
    /// Runs `f` on the main thread once the load is done (at once if it is).
    void Completed(std::function<void(AssetHandle&)> f) {
        OnCompleted([f = std::move(f)](AsyncOperation& op) { f(static_cast<AssetHandle&>(op)); });
    }

private:
    friend class ResourcePackage;
    void Finish(std::shared_ptr<Object> asset, std::string error) {
        asset_ = std::move(asset);
        Complete(asset_ != nullptr, std::move(error));
    }
    std::string address_;
    std::shared_ptr<Object> asset_;
};

}  // namespace platform
