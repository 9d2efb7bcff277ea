/*
 * Keeps a mutex-guarded log of calls and turns it into copies, counts or JSON. Record appends
 * under the lock, and the readers hold the same lock for their whole pass, so each sees one
 * consistent list. What they return is detached from the log.
 */
#include "platform/services/CallRecorder.h"

#include <cmath>

namespace platform {

nlohmann::json RecordedCall::ToJson() const {
    // Millisecond times keep the summary readable; headless frames are 1/60 s.
    return {{"client", client}, {"call", call}, {"args", args}, {"t", std::round(t * 1000.0) / 1000.0}};
}

void CallRecorder::Record(std::string client, std::string call, nlohmann::json args) {
    // A lone value becomes a one-element list, so "x" is stored as ["x"]; an array is kept as it
    // is.
    if (!args.is_array()) args = nlohmann::json::array({std::move(args)});
    // The time is read before locking, so with several threads list order may differ slightly from
    // time order.
    RecordedCall record{std::move(client), std::move(call), std::move(args), time()};
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(record));
}

std::vector<RecordedCall> CallRecorder::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<RecordedCall> CallRecorder::CallsOf(const std::string& client) const {
    std::vector<RecordedCall> out;
    std::lock_guard lock(mutex_);
    for (const auto& c : calls_) {
        if (c.client == client) out.push_back(c);
    }
    return out;
}

std::size_t CallRecorder::Count(const std::string& client, const std::string& call) const {
    std::size_t n = 0;
    std::lock_guard lock(mutex_);
    for (const auto& c : calls_) n += c.client == client && c.call == call;
    return n;
}

nlohmann::json CallRecorder::ToJson() const {
    nlohmann::json out = nlohmann::json::array();
    std::lock_guard lock(mutex_);
    for (const auto& c : calls_) out.push_back(c.ToJson());
    return out;
}

nlohmann::json CallRecorder::ToJsonByClient() const {
    nlohmann::json out = nlohmann::json::object();
    std::lock_guard lock(mutex_);
    for (const auto& c : calls_) {
        nlohmann::json call = c.ToJson();
        call.erase("client");
        // The first push turns the new key's null into an array.
        out[c.client].push_back(std::move(call));
    }
    return out;
}

void CallRecorder::Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

}  // namespace platform
