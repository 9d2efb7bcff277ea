#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

/// One call a stand-in got.
struct RecordedCall {
    std::string client;  // "host", "remoteconfig", ...
    std::string call;    // the interface operation, as named there
    nlohmann::json args = nlohmann::json::array();  // in order
    double t = 0;        // game seconds when it was made

    /// {"client", "call", "args", "t"}.
    nlohmann::json ToJson() const;
};

/// Every call the stand-ins got, in the order they got them. Thread-safe: any
/// thread records; the game time is the one the frame last set (SetTime), so a
/// record from a client's own thread carries the time of the frame it ran in.
class CallRecorder {
public:
    void Record(std::string client, std::string call, nlohmann::json args = nlohmann::json::array());
    /// A copy, in order.
    std::vector<RecordedCall> Calls() const;
    /// The calls of one client, in order.
    std::vector<RecordedCall> CallsOf(const std::string& client) const;
    /// How many calls of `client` named `call` were recorded.
    std::size_t Count(const std::string& client, const std::string& call) const;
    /// A JSON array of every call (RecordedCall::ToJson), in order.
    nlohmann::json ToJson() const;
    /// A JSON object of each client's calls, in order: {"client": [{"call", "args", "t"}, ...]}.
    nlohmann::json ToJsonByClient() const;
    void Clear();

    /// Game time stamped on the records from now on (the frame calls it).
    void SetTime(double seconds) { time_.store(seconds, std::memory_order_relaxed); }
    double time() const { return time_.load(std::memory_order_relaxed); }

private:
    mutable std::mutex mutex_;
    std::vector<RecordedCall> calls_;
    std::atomic<double> time_{0.0};
};

}  // namespace platform
