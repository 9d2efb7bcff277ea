#include "tools/kitserver/EventHttpServer.h"

#include <event2/buffer.h>
#include <event2/event.h>
#include <event2/http.h>
#include <event2/keyvalq_struct.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cmath>
#include <csignal>
#include <set>

namespace kitserver {

struct EventHttpServer::Impl {
    struct Pending {
        Impl* impl = nullptr;
        evhttp_request* req = nullptr;
        event* timer = nullptr;
        Answer answer;
    };

    Handler handler;
    event_base* base = nullptr;
    evhttp* http = nullptr;
    std::vector<event*> signals;
    std::set<Pending*> pending;

    ~Impl() {
        // Answer what still waits: a request whose client left is freed by
        // the reply, a live one gets a clear status instead of a cut.
        for (Pending* p : pending) {
            event_free(p->timer);
            evhttp_send_error(p->req, 503, "Server stopping");
            delete p;
        }
        pending.clear();
        for (event* e : signals) event_free(e);
        if (http) evhttp_free(http);
        if (base) event_base_free(base);
    }

    static const char* Reason(int status) {
        switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: return "Scripted Status";
        }
    }

    static void Send(evhttp_request* req, const Answer& a) {
        evbuffer* out = evbuffer_new();
        evbuffer_add(out, a.body.data(), a.body.size());
        evhttp_add_header(evhttp_request_get_output_headers(req), "Content-Type", "text/plain");
        evhttp_send_reply(req, a.status, Reason(a.status), out);
        evbuffer_free(out);
    }

    static void OnTimer(evutil_socket_t, short, void* arg) {
        auto* p = static_cast<Pending*>(arg);
        p->impl->pending.erase(p);
        event_free(p->timer);
        Send(p->req, p->answer);
        delete p;
    }

    static void OnRequest(evhttp_request* req, void* arg) {
        auto* impl = static_cast<Impl*>(arg);
        const evhttp_uri* uri = evhttp_request_get_evhttp_uri(req);
        const char* path = uri ? evhttp_uri_get_path(uri) : nullptr;
        Headers headers;
        const evkeyvalq* in = evhttp_request_get_input_headers(req);
        for (const evkeyval* h = in->tqh_first; h; h = h->next.tqe_next) headers.emplace_back(h->key, h->value);
        Answer a = impl->handler(path && *path ? path : "/", headers);
        if (a.delaySeconds <= 0) {
            Send(req, a);
            return;
        }
        auto* p = new Pending{impl, req, nullptr, std::move(a)};
        p->timer = evtimer_new(impl->base, OnTimer, p);
        double whole = std::floor(p->answer.delaySeconds);
        timeval tv{static_cast<time_t>(whole), static_cast<suseconds_t>((p->answer.delaySeconds - whole) * 1e6)};
        impl->pending.insert(p);
        evtimer_add(p->timer, &tv);
    }

    static void OnSignal(evutil_socket_t, short, void* arg) { event_base_loopbreak(static_cast<event_base*>(arg)); }
};

EventHttpServer::EventHttpServer(std::unique_ptr<Impl> impl, int port) : impl_(std::move(impl)), port_(port) {}
EventHttpServer::~EventHttpServer() = default;

std::unique_ptr<EventHttpServer> EventHttpServer::Open(const Options& options, Handler handler, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    auto impl = std::make_unique<Impl>();
    impl->handler = std::move(handler);
    impl->base = event_base_new();
    if (!impl->base || !(impl->http = evhttp_new(impl->base))) {
        *error = "cannot start the event loop";
        return nullptr;
    }
    evhttp_set_max_headers_size(impl->http, static_cast<ev_ssize_t>(options.maxHeaderBytes));
    evhttp_set_max_body_size(impl->http, static_cast<ev_ssize_t>(options.maxBodyBytes));
    evhttp_set_allowed_methods(impl->http, EVHTTP_REQ_POST);
    evhttp_set_timeout(impl->http, 60);
    evhttp_set_gencb(impl->http, Impl::OnRequest, impl.get());
    evhttp_bound_socket* sock =
        evhttp_bind_socket_with_handle(impl->http, options.bind.c_str(), static_cast<ev_uint16_t>(options.port));
    if (!sock) {
        *error = "cannot listen on " + options.bind + " port " + std::to_string(options.port);
        return nullptr;
    }
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    int port = options.port;
    if (getsockname(evhttp_bound_socket_get_fd(sock), reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        if (addr.ss_family == AF_INET) port = ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
        if (addr.ss_family == AF_INET6) port = ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
    }
    for (int sig : {SIGINT, SIGTERM}) {
        event* e = evsignal_new(impl->base, sig, Impl::OnSignal, impl->base);
        if (!e || event_add(e, nullptr) != 0) {
            *error = "cannot watch for stop signals";
            return nullptr;
        }
        impl->signals.push_back(e);
    }
    return std::unique_ptr<EventHttpServer>(new EventHttpServer(std::move(impl), port));
}

void EventHttpServer::Run() { event_base_dispatch(impl_->base); }

}  // namespace kitserver
