#include "tools/kitserver/EventHttpServer.h"

#include <event2/buffer.h>
#include <event2/bufferevent.h>
#include <event2/event.h>
#include <event2/listener.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstring>
#include <set>

namespace kitserver {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Whether a comma-separated header value lists `token` (any case).
bool Lists(std::string_view value, std::string_view token) {
    while (!value.empty()) {
        const auto comma = value.find(',');
        if (SameName(Trim(value.substr(0, comma)), token)) return true;
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    return false;
}

bool TokenChar(unsigned char c) { return c > 32 && c < 127 && !std::strchr("()<>@,;:\\\"/[]?={}", c); }

const char* Reason(int status) {
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    default: return "Scripted Status";
    }
}

timeval Seconds(double s) {
    const double whole = std::floor(s);
    return timeval{static_cast<time_t>(whole), static_cast<suseconds_t>((s - whole) * 1e6)};
}

// Header bytes read since the allocator last gave memory back; past this a
// quiet moment returns it, so one burst does not keep its peak for good.
constexpr std::size_t kTrimAfterBytes = 4u << 20;

}  // namespace

std::optional<EventHttpServer::Head> EventHttpServer::ParseHead(std::string_view text, int* status) {
    int ignored = 0;
    if (!status) status = &ignored;
    auto bad = [&](int code) -> std::optional<Head> {
        *status = code;
        return std::nullopt;
    };
    if (text.size() < 4 || text.substr(text.size() - 4) != "\r\n\r\n") return bad(400);
    text.remove_suffix(2);
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find("\r\n");
        const std::string_view line = text.substr(0, end);
        // A lone CR or LF could split a header one way here and another way elsewhere.
        if (line.find_first_of("\r\n") != std::string_view::npos) return bad(400);
        lines.push_back(line);
        text.remove_prefix(end + 2);
    }
    if (lines.empty()) return bad(400);

    Head head;
    const std::string_view first = lines[0];
    const auto sp1 = first.find(' ');
    const auto sp2 = sp1 == std::string_view::npos ? sp1 : first.find(' ', sp1 + 1);
    if (sp2 == std::string_view::npos || first.find(' ', sp2 + 1) != std::string_view::npos) return bad(400);
    head.method = std::string(first.substr(0, sp1));
    std::string_view target = first.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string_view version = first.substr(sp2 + 1);
    if (head.method.empty() || target.empty()) return bad(400);
    for (unsigned char c : head.method)
        if (!TokenChar(c)) return bad(400);
    for (unsigned char c : target)
        if (c <= 32 || c >= 127) return bad(400);
    if (version.rfind("HTTP/", 0) != 0) return bad(400);
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return bad(505);
    head.keepAlive = version == "HTTP/1.1";
    if (target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0) {
        const auto slash = target.find('/', target.find("//") + 2);
        target = slash == std::string_view::npos ? std::string_view("/") : target.substr(slash);
    }
    target = target.substr(0, target.find_first_of("?#"));
    head.path = target.empty() ? "/" : std::string(target);

    bool haveLength = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const auto colon = line.find(':');
        if (colon == 0 || colon == std::string_view::npos) return bad(400);
        const std::string_view name = line.substr(0, colon);
        for (unsigned char c : name)
            if (!TokenChar(c)) return bad(400);  // also a folded line, which starts with a blank
        const std::string_view value = Trim(line.substr(colon + 1));
        for (unsigned char c : value)
            if (c == 0) return bad(400);
        if (SameName(name, "Content-Length")) {
            if (value.empty() || value.size() > 18 || value.find_first_not_of("0123456789") != std::string_view::npos)
                return bad(400);
            const std::size_t n = std::stoull(std::string(value));
            if (haveLength && n != head.contentLength) return bad(400);
            head.contentLength = n;
            haveLength = true;
        } else if (SameName(name, "Transfer-Encoding")) {
            return bad(501);  // the kit sends no body; a chunked one is never needed
        } else if (SameName(name, "Connection")) {
            if (Lists(value, "close")) head.keepAlive = false;
            if (Lists(value, "keep-alive")) head.keepAlive = true;
        } else if (SameName(name, "Expect")) {
            head.expectContinue = SameName(value, "100-continue");
        }
        head.headers.emplace_back(std::string(name), std::string(value));
    }
    return head;
}

struct EventHttpServer::Impl {
    struct Conn {
        enum class State {
            Head,     // waiting for the request line and headers
            Body,     // reading (and dropping) the body
            Waiting,  // the answer's scripted delay
            Writing,  // the answer going out
            Closing,  // an error answer going out; what the client still sends is dropped
        };
        Impl* impl = nullptr;
        bufferevent* bev = nullptr;
        event* timer = nullptr;
        State state = State::Head;
        // Input bytes already searched for the end of the head.
        std::size_t scanned = 0;
        // This connection's share of Impl::headerBytes.
        std::size_t held = 0;
        std::size_t bodyLeft = 0;
        bool keepAlive = true;
        bool shutDown = false;
        Head head;
        Answer answer;
    };

    Options options;
    Handler handler;
    event_base* base = nullptr;
    evconnlistener* listener = nullptr;
    std::vector<event*> signals;
    std::set<Conn*> conns;
    std::size_t headerBytes = 0;
    std::size_t readSinceTrim = 0;
    bool listening = true;

    ~Impl() {
        // Answer what still waits: a live client gets a clear status instead of a cut.
        for (Conn* c : conns) {
            if (c->state == Conn::State::Waiting) {
                Queue(c, 503, "Server stopping", false);
                evbuffer_write(bufferevent_get_output(c->bev), bufferevent_getfd(c->bev));
            }
            event_free(c->timer);
            bufferevent_free(c->bev);
            delete c;
        }
        conns.clear();
        for (event* e : signals) event_free(e);
        if (listener) evconnlistener_free(listener);
        if (base) event_base_free(base);
    }

    void Arm(Conn* c, double seconds) {
        const timeval tv = Seconds(seconds);
        evtimer_add(c->timer, &tv);
    }

    // Counts `bytes` of header held by `c`; false when that passes the budget.
    bool Hold(Conn* c, std::size_t bytes) {
        if (bytes > c->held) readSinceTrim += bytes - c->held;
        headerBytes = headerBytes - c->held + bytes;
        c->held = bytes;
        if (headerBytes == 0 && readSinceTrim >= kTrimAfterBytes) {
            malloc_trim(0);
            readSinceTrim = 0;
        }
        return headerBytes <= options.maxHeaderBytesInFlight;
    }

    void UpdateListener() {
        const bool room = conns.size() < options.maxConnections;
        if (room != listening) {
            listening = room;
            room ? evconnlistener_enable(listener) : evconnlistener_disable(listener);
        }
    }

    static void Queue(Conn* c, int status, const std::string& body, bool keepAlive) {
        evbuffer* out = bufferevent_get_output(c->bev);
        evbuffer_add_printf(out, "HTTP/1.1 %d %s\r\nContent-Type: text/plain\r\nContent-Length: %zu\r\n%s\r\n", status,
                            Reason(status), body.size(), keepAlive ? "" : "Connection: close\r\n");
        evbuffer_add(out, body.data(), body.size());
    }

    void Free(Conn* c) {
        Hold(c, 0);
        conns.erase(c);
        event_free(c->timer);
        bufferevent_free(c->bev);
        delete c;
        UpdateListener();
    }

    void Send(Conn* c, const Answer& a) {
        c->state = Conn::State::Writing;
        Queue(c, a.status, a.body, c->keepAlive);
        Arm(c, options.requestTimeoutSeconds);
        bufferevent_enable(c->bev, EV_WRITE);
    }

    // An answer the request cannot go on from; what the client still sends is
    // read and dropped, so it sees the answer rather than a reset.
    void Fail(Conn* c, int status, const std::string& why) {
        Hold(c, 0);
        c->state = Conn::State::Closing;
        c->keepAlive = false;
        Queue(c, status, why, false);
        Arm(c, options.requestTimeoutSeconds);
        bufferevent_enable(c->bev, EV_READ | EV_WRITE);
        evbuffer_drain(bufferevent_get_input(c->bev), evbuffer_get_length(bufferevent_get_input(c->bev)));
    }

    void Dispatch(Conn* c) {
        evtimer_del(c->timer);
        bufferevent_disable(c->bev, EV_READ);  // one request at a time on a connection
        Answer a;
        try {
            a = handler(c->head.path, c->head.headers);
        } catch (const std::exception& e) {
            a = Answer{500, std::string("the request could not be answered: ") + e.what(), 0};
        }
        if (a.delaySeconds > 0) {
            c->state = Conn::State::Waiting;
            c->answer = std::move(a);
            Arm(c, c->answer.delaySeconds);
            return;
        }
        Send(c, a);
    }

    // Moves `c` on with what its input holds.
    void Process(Conn* c) {
        evbuffer* in = bufferevent_get_input(c->bev);
        for (;;) {
            const std::size_t have = evbuffer_get_length(in);
            switch (c->state) {
            case Conn::State::Closing:
                evbuffer_drain(in, have);
                return;
            case Conn::State::Waiting:
            case Conn::State::Writing:
                return;
            case Conn::State::Body: {
                const std::size_t n = std::min(have, c->bodyLeft);
                evbuffer_drain(in, n);
                c->bodyLeft -= n;
                if (c->bodyLeft > 0) return;
                return Dispatch(c);
            }
            case Conn::State::Head: {
                if (have == 0) return;
                evbuffer_ptr from;
                evbuffer_ptr_set(in, &from, c->scanned >= 3 ? c->scanned - 3 : 0, EVBUFFER_PTR_SET);
                const evbuffer_ptr end = evbuffer_search(in, "\r\n\r\n", 4, &from);
                const std::size_t headBytes = end.pos < 0 ? have : static_cast<std::size_t>(end.pos) + 4;
                if (headBytes > options.maxHeaderBytes)
                    return Fail(c, 431, "the request's headers pass " + std::to_string(options.maxHeaderBytes) + " bytes");
                if (end.pos < 0) {
                    c->scanned = have;
                    if (!Hold(c, have)) return Fail(c, 503, "too many header bytes in flight, try again");
                    return;
                }
                std::string text(headBytes, '\0');
                evbuffer_remove(in, text.data(), headBytes);
                c->scanned = 0;
                Hold(c, 0);
                int status = 400;
                auto head = ParseHead(text, &status);
                if (!head) return Fail(c, status, "the request's line or headers cannot be read");
                c->keepAlive = head->keepAlive;
                if (head->method != "POST") return Fail(c, 405, "only POST is answered");
                if (head->contentLength > options.maxBodyBytes)
                    return Fail(c, 413, "the body passes " + std::to_string(options.maxBodyBytes) + " bytes");
                if (head->expectContinue && head->contentLength > 0)
                    evbuffer_add_printf(bufferevent_get_output(c->bev), "HTTP/1.1 100 Continue\r\n\r\n");
                c->bodyLeft = head->contentLength;
                c->head = std::move(*head);
                c->state = Conn::State::Body;
                break;
            }
            }
        }
    }

    static void OnRead(bufferevent*, void* arg) {
        auto* c = static_cast<Conn*>(arg);
        c->impl->Process(c);
    }

    static void OnWrite(bufferevent* bev, void* arg) {
        auto* c = static_cast<Conn*>(arg);
        Impl* impl = c->impl;
        if (c->state == Conn::State::Writing && c->keepAlive) {
            c->state = Conn::State::Head;
            c->head = Head{};
            impl->Arm(c, impl->options.requestTimeoutSeconds);
            bufferevent_enable(bev, EV_READ);
            return impl->Process(c);  // a request that came in behind the last
        }
        if (c->state == Conn::State::Writing || c->state == Conn::State::Closing) {
            if (c->shutDown) return;
            // All said: our side ends; the client's close (or the time-out) frees it.
            c->shutDown = true;
            c->state = Conn::State::Closing;
            shutdown(bufferevent_getfd(bev), SHUT_WR);
            bufferevent_enable(bev, EV_READ);
        }
    }

    static void OnEvent(bufferevent*, short what, void* arg) {
        auto* c = static_cast<Conn*>(arg);
        Impl* impl = c->impl;
        const bool waitingOnUs = c->state == Conn::State::Waiting || c->state == Conn::State::Writing ||
                                 (c->state == Conn::State::Closing && !c->shutDown);
        if ((what & BEV_EVENT_EOF) && !(what & BEV_EVENT_ERROR) && waitingOnUs) {
            // The client is done sending; it may still read its answer.
            c->keepAlive = false;
            bufferevent_disable(c->bev, EV_READ);
            return;
        }
        impl->Free(c);
    }

    static void OnTimer(evutil_socket_t, short, void* arg) {
        auto* c = static_cast<Conn*>(arg);
        Impl* impl = c->impl;
        if (c->state == Conn::State::Waiting) return impl->Send(c, c->answer);
        // Too slow to send its request, or to take its answer.
        impl->Free(c);
    }

    static void OnAccept(evconnlistener*, evutil_socket_t fd, sockaddr*, int, void* arg) {
        auto* impl = static_cast<Impl*>(arg);
        bufferevent* bev = bufferevent_socket_new(impl->base, fd, BEV_OPT_CLOSE_ON_FREE);
        if (!bev) {
            evutil_closesocket(fd);
            return;
        }
        auto* c = new Conn;
        c->impl = impl;
        c->bev = bev;
        c->timer = evtimer_new(impl->base, OnTimer, c);
        bufferevent_setcb(bev, OnRead, OnWrite, OnEvent, c);
        // Reading pauses once a head could be too long, so one client never buffers more.
        bufferevent_setwatermark(bev, EV_READ, 0, impl->options.maxHeaderBytes + 1);
        bufferevent_enable(bev, EV_READ);
        impl->conns.insert(c);
        impl->Arm(c, impl->options.requestTimeoutSeconds);
        impl->UpdateListener();
    }

    static void OnSignal(evutil_socket_t, short, void* arg) { event_base_loopbreak(static_cast<event_base*>(arg)); }
};

EventHttpServer::EventHttpServer(std::unique_ptr<Impl> impl, int port) : impl_(std::move(impl)), port_(port) {}
EventHttpServer::~EventHttpServer() = default;

std::unique_ptr<EventHttpServer> EventHttpServer::Open(const Options& options, Handler handler, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    impl->options.maxConnections = std::max<std::size_t>(options.maxConnections, 1);
    impl->handler = std::move(handler);
    impl->base = event_base_new();
    if (!impl->base) {
        *error = "cannot start the event loop";
        return nullptr;
    }
    evutil_addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    evutil_addrinfo* found = nullptr;
    const std::string cannot = "cannot listen on " + options.bind + " port " + std::to_string(options.port);
    if (evutil_getaddrinfo(options.bind.c_str(), std::to_string(options.port).c_str(), &hints, &found) != 0 || !found) {
        *error = cannot;
        return nullptr;
    }
    impl->listener = evconnlistener_new_bind(impl->base, Impl::OnAccept, impl.get(),
                                             LEV_OPT_CLOSE_ON_FREE | LEV_OPT_REUSEABLE | LEV_OPT_CLOSE_ON_EXEC, -1,
                                             found->ai_addr, static_cast<int>(found->ai_addrlen));
    evutil_freeaddrinfo(found);
    if (!impl->listener) {
        *error = cannot;
        return nullptr;
    }
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    int port = options.port;
    if (getsockname(evconnlistener_get_fd(impl->listener), reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        if (addr.ss_family == AF_INET) port = ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
        if (addr.ss_family == AF_INET6) port = ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port);
    }
    for (int sig : {SIGINT, SIGTERM}) {
        event* e = evsignal_new(impl->base, sig, Impl::OnSignal, impl->base);
        if (!e || event_add(e, nullptr) != 0) {
            if (e) event_free(e);
            *error = "cannot watch for stop signals";
            return nullptr;
        }
        impl->signals.push_back(e);
    }
    return std::unique_ptr<EventHttpServer>(new EventHttpServer(std::move(impl), port));
}

void EventHttpServer::Run() { event_base_dispatch(impl_->base); }

}  // namespace kitserver
