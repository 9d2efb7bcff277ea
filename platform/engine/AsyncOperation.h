#pragma once
#include <functional>
#include <string>
#include <vector>

namespace platform {

/// Work that completes over frames (scene loads). Main thread only.
/// `progress` runs 0..1; a scene load holds at kReadyProgress until `allowSceneActivation`.
class AsyncOperation {
public:
    /// Where a scene load's progress holds until its activation is allowed.
    static constexpr float kReadyProgress = 0.9f;

    virtual ~AsyncOperation() = default;
    bool IsDone() const { return isDone_; }
    bool isDone() const { return isDone_; }
    float progress() const { return progress_; }
    bool allowSceneActivation = true;
    int priority = 0;
    /// Called once, on the main thread, when the operation is done (at once if it is).
    void OnCompleted(std::function<void(AsyncOperation&)> f) {
        if (isDone_) f(*this);
        else completed_.push_back(std::move(f));
    }
    /// Failed operations are done too; `error` says why.
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

protected:
    friend class World;
    void SetProgress(float p) { progress_ = p; }
    void Complete(bool ok, std::string error = {}) {
        if (isDone_) return;
        isDone_ = true;
        failed_ = !ok;
        error_ = std::move(error);
        if (ok) progress_ = 1.0f;
        auto fs = std::move(completed_);
        completed_.clear();
        for (auto& f : fs) f(*this);
    }

private:
    bool isDone_ = false;
    bool failed_ = false;
    float progress_ = 0;
    std::string error_;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace platform
