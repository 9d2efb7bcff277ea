/*
 * Runs a bundle load lazily: the deferred future executes the work on the first Wait() or error()
 * call, on that caller's thread, and later calls get the stored result.
 */
#include "platform/assets/AssetBundleCreateRequest.h"

#include "platform/assets/AssetBundle.h"

namespace platform {

AssetBundleCreateRequest::AssetBundleCreateRequest(Work work)
    : result_(std::async(std::launch::deferred, [work = std::move(work)] {
          Result r;
          r.bundle = work(&r.error);
          // Keeps error() non-empty whenever the bundle is null, even if the work gave no reason.
          if (!r.bundle && r.error.empty()) r.error = "bundle load failed";
          return r;
      }).share()) {}

std::shared_ptr<AssetBundleCreateRequest> AssetBundleCreateRequest::Failed(std::string error) {
    return std::make_shared<AssetBundleCreateRequest>([error = std::move(error)](std::string* e) {
        *e = error;
        return std::shared_ptr<AssetBundle>();
    });
}

std::shared_ptr<AssetBundle> AssetBundleCreateRequest::Wait() { return result_.get().bundle; }

std::string AssetBundleCreateRequest::error() const { return result_.get().error; }

}  // namespace platform
