#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/PackageManifest.h"

namespace platform {

class ResourcePackage;

/// Downloads the bundle files a package lacks into its cache: at most
/// `downloadingMaxNumber` at once, each failed file tried `failedTryAgain` more
/// times (alternating main and fallback address), each try limited to
/// `timeoutSeconds`. A file is kept only when its size and SHA-256 match the
/// manifest; otherwise it is deleted and counts as a failed try. Callbacks run
/// on the main thread. Made by ResourcePackage::CreateResourceDownloader.
class ResourceDownloader {
public:
    ~ResourceDownloader();
    ResourceDownloader(const ResourceDownloader&) = delete;
    ResourceDownloader& operator=(const ResourceDownloader&) = delete;

    int TotalDownloadCount() const;
    std::uint64_t TotalDownloadBytes() const;

    /// A file failed for good (after its retries).
    std::function<void(const std::string& fileName, const std::string& error)> OnDownloadErrorCallback;
    /// Files finished of all, bytes received of all (received counts partial files).
    std::function<void(int totalCount, int currentCount, std::uint64_t totalBytes, std::uint64_t currentBytes)>
        OnDownloadProgressCallback;
    /// Once, when everything is done; false when any file failed for good.
    std::function<void(bool succeeded)> OnDownloadOverCallback;
    /// A file's first try starts.
    std::function<void(const std::string& fileName, std::uint64_t sizeBytes)> OnStartDownloadFileCallback;

    /// Starts the downloads; with nothing to download it is done (succeeded) at once.
    void BeginDownload();
    /// Stops what is in flight; the download ends as failed.
    void CancelDownload();
    bool IsDone() const;
    bool succeeded() const;
    /// The first file error, when it failed.
    const std::string& error() const;

    struct State;

private:
    friend class ResourcePackage;
    explicit ResourceDownloader(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

}  // namespace platform
