#include "kit/server/ZBRequestHandler.h"

#include <cctype>

#include "kit/server/ServerRequest.h"
#include "kit/server/ServerTexts.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/World.h"
#include "platform/net/HttpClient.h"

namespace kit {

namespace t = servertexts;

namespace {

platform::Handle<ZBRequestHandler> instance;

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

ZBRequestHandler* ZBRequestHandler::Instance() {
    if (ZBRequestHandler* current = instance.get()) return current;
    if (auto* found = platform::GameObject::FindObjectOfType<ZBRequestHandler>()) return found;
    platform::GameObject* host = platform::GameObject::Create("ZBRequestHandler");
    host->set_hideFlags(platform::GameObject::kHideInHierarchy);
    return host->AddComponent<ZBRequestHandler>();
}

ZBRequestHandler::~ZBRequestHandler() = default;

void ZBRequestHandler::Awake() {
    if (ZBRequestHandler* current = instance.get(); current && current != this) {
        platform::Destroy(gameObject());
        return;
    }
    instance = this;
    platform::DontDestroyOnLoad(gameObject());
}

std::size_t ZBRequestHandler::Pending() {
    const ZBRequestHandler* current = instance.get();
    return current ? current->inFlight_ : 0;
}

platform::HttpRequest ZBRequestHandler::BuildHttpRequest(const std::string& url, const std::string& jsonRequestBody,
                                                         const Headers& headers, float timeoutSeconds) {
    platform::HttpRequest request;
    request.method = platform::HttpRequest::Method::Post;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    request.maxBodyBytes = kMaxAnswerBytes;
    request.body = jsonRequestBody;
    request.headers.emplace_back(t::kContentTypeHeader, t::kContentType);
    for (const auto& [name, value] : headers) {
        bool replaced = false;
        for (auto& [have, old] : request.headers)
            if (SameName(have, name)) {
                old = value;
                replaced = true;
                break;
            }
        if (!replaced) request.headers.emplace_back(name, value);
    }
    return request;
}

void ZBRequestHandler::SendPostRequest(const std::string& url, const std::string& jsonRequestBody,
                                       const Headers& headers, Callback callback) {
    platform::HttpRequest request = BuildHttpRequest(url, jsonRequestBody, headers, timeoutSeconds);
    if (std::string why = ServerRequest::CheckHeaders(request.headers); !why.empty())
        return Refuse(std::move(why), std::move(callback));
    if (!http_) http_ = std::make_unique<platform::HttpClient>();
    ++inFlight_;
    http_->Send(std::move(request), [this, callback = std::move(callback)](const platform::HttpResponse& response) {
        --inFlight_;
        if (!callback) return;
        if (response.ok) return callback(0, response.body);
        callback(-1, response.error.empty() ? std::string(t::kTransportFailed) + "status " + std::to_string(response.status)
                                            : response.error);
    });
}

void ZBRequestHandler::Refuse(std::string text, Callback callback) {
    ++inFlight_;
    refused_.emplace_back(std::move(callback), std::move(text));
}

std::string ZBRequestHandler::GetHeadersAsString(const Headers& headers) {
    if (headers.empty()) return t::kNoHeaders;
    std::string out;
    for (const auto& [name, value] : headers)
        out += std::string(t::kHeaderOpen) + name + t::kHeaderSeparator + value + t::kHeaderClose;
    return out;
}

void ZBRequestHandler::Update() {
    // Refusals queued during these callbacks wait for the next frame.
    auto refused = std::move(refused_);
    refused_.clear();
    for (auto& [callback, text] : refused) {
        --inFlight_;
        if (callback) callback(-1, text);
    }
    if (http_) http_->Pump();
}

}  // namespace kit
