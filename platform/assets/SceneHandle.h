#pragma once
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/AsyncOperation.h"

namespace platform {

/// A scene load from a package. Done (and failed, with error()) once the scene
/// replaced the loaded ones or could not be loaded. Main thread only.
class SceneHandle : public AsyncOperation {
public:
    explicit SceneHandle(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    const std::string& sceneName() const { return sceneName_; }
    /// The engine's scene load, once the scene data is read (null before).
    const std::shared_ptr<AsyncOperation>& sceneOperation() const { return sceneOperation_; }
    /// 0..1: reading the data counts as nothing, then the engine's load progress.
    float Progress() const { return isDone() ? 1.0f : sceneOperation_ ? sceneOperation_->progress() : 0.0f; }

private:
    friend class ResourcePackage;
    void Attach(std::shared_ptr<AsyncOperation> op) { sceneOperation_ = std::move(op); }
    void Finish(bool ok, std::string error = {}) { Complete(ok, std::move(error)); }
    std::string sceneName_;
    std::shared_ptr<AsyncOperation> sceneOperation_;
};

}  // namespace platform
