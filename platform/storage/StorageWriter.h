#pragma once
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace platform::storage_detail {

/// Internal to platform/storage: the one writer thread of the storage folder's
/// files, so no frame waits on the disk. Each job is a file's whole new
/// contents, written as WriteObject writes (atomic, power-loss safe). A job for
/// a file that still waits replaces the older one: the latest state wins. A
/// failed write is tried again after kRetrySeconds, or at once by a Flush.
class StorageWriter {
public:
    static constexpr double kRetrySeconds = 2.0;

    /// Queues `object` as the new contents of `path` (a full path).
    static void Queue(const std::string& path, nlohmann::json object, std::string what);
    /// Waits until every job queued so far is written, or has failed once more
    /// since this call; true when nothing is left unwritten.
    static bool Flush();
    /// Writes not on disk yet (waiting, being written or failed).
    static std::size_t Pending();
};

}  // namespace platform::storage_detail
