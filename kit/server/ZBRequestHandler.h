#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

#include "platform/net/HttpRequest.h"

namespace platform {
class HttpClient;
}

namespace kit {

/// The backend client's transport: HTTP POSTs side by side, each with its
/// time-out and nothing retried, their completions run on the main thread by
/// the frame loop (this component's Update).
///
/// Main thread only. Every request's callback runs exactly once, on a later
/// frame, also for a request refused before sending; a missing callback is
/// skipped. The handler lives on its own object across scene loads; a second
/// handler made later destroys its own object.
class ZBRequestHandler : public platform::Component {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;
    /// 0 and the answer body, or -1 and the transport's error text.
    using Callback = std::function<void(std::int32_t code, const std::string& text)>;

    static constexpr float kTimeoutSeconds = 15.0f;
    /// Answers larger than this end the request as failed, unread.
    static constexpr std::uint64_t kMaxAnswerBytes = 1u << 20;

    /// The handler in the scene, else one made on a hidden object of its own.
    static ZBRequestHandler* Instance();

    /// Per request; tests shorten it to see a stall end.
    float timeoutSeconds = kTimeoutSeconds;

    /// POSTs `jsonRequestBody` (empty: no body) to `url` with the content type,
    /// then `headers` in order; a header of a name already set (any case)
    /// replaces its value. A header with a line break is refused (-1).
    void SendPostRequest(const std::string& url, const std::string& jsonRequestBody, const Headers& headers,
                         Callback callback);
    /// The POST SendPostRequest sends (line breaks are checked after).
    static platform::HttpRequest BuildHttpRequest(const std::string& url, const std::string& jsonRequestBody,
                                                  const Headers& headers, float timeoutSeconds);
    /// Answers `callback` with -1 and `text` on the next frame, sending nothing.
    void Refuse(std::string text, Callback callback);
    /// One line describing headers for logs.
    static std::string GetHeadersAsString(const Headers& headers);
    /// Requests whose callback has not run.
    std::size_t InFlight() const { return inFlight_; }
    /// InFlight() of the handler if there is one (none is made).
    static std::size_t Pending();

    ~ZBRequestHandler() override;
    void Awake() override;
    void Update() override;

private:
    std::unique_ptr<platform::HttpClient> http_;
    std::vector<std::pair<Callback, std::string>> refused_;
    std::size_t inFlight_ = 0;
};

}  // namespace kit
