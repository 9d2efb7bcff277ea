#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace platform {

/// HTTP client over one worker thread (and, for requests that ask for a body
/// digest, a second one that hashes their pieces). Requests run concurrently on the worker;
/// their progress and results wait in a queue until the owner calls Pump(), so
/// every callback runs on the thread that pumps (the engine's main thread).
/// Send, Cancel and Pump belong to that one thread; SendBlocking to any thread.
/// Destroying the client cancels what is in flight, joins the worker and drops
/// the callbacks not yet pumped.
class HttpClient {
public:
    using RequestId = std::uint64_t;
    using DoneCallback = std::function<void(const HttpResponse&)>;
    /// Bytes of the body received so far, and its announced length (0: unknown).
    using ProgressCallback = std::function<void(std::uint64_t received, std::uint64_t total)>;
    /// The request has left its group's queue and is on its way (see MakeGroup).
    using StartCallback = std::function<void()>;
    using GroupId = std::uint64_t;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts the request. done runs exactly once (from Pump), also after Cancel;
    /// started (from Pump, before done) once it is sent, unless it never was.
    RequestId Send(HttpRequest request, DoneCallback done, ProgressCallback progress = {},
                   StartCallback started = {});
    /// A group of requests (HttpRequest::group) that run at most `limit` at a
    /// time, in the order sent: the next waiting one starts on the client's
    /// thread the moment one ends, however late the owner pumps. A waiting
    /// request's time-out counts from its start.
    GroupId MakeGroup(int limit);
    /// Stops a request; its done callback reports cancelled. No effect once it has finished.
    void Cancel(RequestId id);
    /// Runs the queued callbacks; returns how many ran. Callbacks queued meanwhile wait for the next call.
    int Pump();
    /// Requests whose done callback has not run yet.
    std::size_t Pending() const;

    /// Runs one request on the calling thread and returns its outcome.
    static HttpResponse SendBlocking(const HttpRequest& request);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
