// kitserver: a local backend for the kit, to develop and test against.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/kitserver/EventHttpServer.h"
#include "tools/kitserver/KitServer.h"

namespace {

constexpr const char* kHelp = R"(Usage: kitserver [flags]

A local backend for the kit: it deciphers each request's payload header with
the shared cipher key, checks its signature with the shared signing key, logs
the request's fields (one JSON line per request on stderr, never the keys) and
answers enciphered records {"code","msg","data","ts"}: the sensitive-word path
(/sensitive/check, the caller's "text" field) from the word list, every other
path from the canned answers (by default code 0 with an empty data object).
A request that fails the check gets code 400 (payload unreadable) or 401
(signature missing or wrong).

Flags:
  --port N              port to listen on; 0 (the default) takes a free one
  --bind ADDR           address to listen on (default 127.0.0.1, loopback only)
  --words FILE          sensitive words, one per line (default: none)
  --answers FILE        canned answers by path, JSON (see the README)
  --settings FILE       keys and protocol texts, JSON (see the README); keeps
                        the keys out of the process list
  --signing-key TEXT    the shared signing key (default: the kit's)
  --cipher-key TEXT     the shared cipher key (default: the kit's)
  --max-connections N   connections served at once (default 256); further
                        ones wait until one ends
  --request-timeout S   seconds a request may take to arrive whole, and an
                        answer to be taken (default 10); past it the
                        connection is dropped
  --help                this text

The first line on stdout is "kitserver listening on http://ADDR:PORT", with the
real port. SIGINT or SIGTERM stops it (exit 0); bad flags or files exit 2, an
address it cannot listen on exits 1.

Limits, so that no client takes the server from the others:
  - a request's line and headers up to 320 KiB (answer 431 past it): the kit
    sends the whole enciphered request, as hex, in one header and leaves the
    body empty, and refuses to send a payload header past 256 KiB; the rest
    is room for the other headers. A body up to 1 MiB is read and dropped
    (413 past it).
  - 16 MiB of headers held over all connections; the request that would pass
    it is answered 503.
  - payloads, the answers file and the settings file nested deeper than 128
    arrays and objects are refused (code 400, or exit 2 for a file).
  - the answers, settings and words files are read up to 8 MiB (exit 2 past
    it, or for a device that never ends).
)";

int Bad(const std::string& message) {
    std::cerr << "kitserver: " << message << " (see --help)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    kitserver::EventHttpServer::Options options;
    std::string wordsFile, answersFile, settingsFile;
    std::optional<std::string> signingKey, cipherKey;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << kHelp;
            return 0;
        }
        if (a != "--port" && a != "--bind" && a != "--words" && a != "--answers" && a != "--settings" &&
            a != "--signing-key" && a != "--cipher-key" && a != "--max-connections" && a != "--request-timeout")
            return Bad("unknown flag " + a);
        if (i + 1 >= args.size()) return Bad(a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--port") {
            char* end = nullptr;
            long p = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || p < 0 || p > 65535) return Bad("--port must be 0 to 65535");
            options.port = static_cast<int>(p);
        } else if (a == "--max-connections") {
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || n < 1 || n > 100000) return Bad("--max-connections must be 1 to 100000");
            options.maxConnections = static_cast<std::size_t>(n);
        } else if (a == "--request-timeout") {
            char* end = nullptr;
            double t = std::strtod(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !(t > 0) || t > 3600) return Bad("--request-timeout must be seconds above 0, at most 3600");
            options.requestTimeoutSeconds = t;
        } else if (a == "--bind") {
            options.bind = v;
        } else if (a == "--words") {
            wordsFile = v;
        } else if (a == "--answers") {
            answersFile = v;
        } else if (a == "--settings") {
            settingsFile = v;
        } else if (a == "--signing-key") {
            signingKey = v;
        } else {
            cipherKey = v;
        }
    }

    std::string error;
    kitserver::KitServerSettings settings;
    if (!settingsFile.empty()) {
        auto s = kitserver::KitServerSettings::FromFile(settingsFile, &error);
        if (!s) return Bad(error);
        settings = *s;
    }
    if (signingKey) settings.signingKey = *signingKey;
    if (cipherKey) settings.cipherKey = *cipherKey;
    if (settings.signingKey.empty() || settings.cipherKey.empty()) return Bad("the keys must not be empty");
    kitserver::SensitiveWords words;
    if (!wordsFile.empty()) {
        auto w = kitserver::SensitiveWords::FromFile(wordsFile, &error);
        if (!w) return Bad(error);
        words = *w;
    }
    kitserver::CannedAnswers answers;
    if (!answersFile.empty()) {
        auto c = kitserver::CannedAnswers::FromFile(answersFile, settings.sensitivePath, &error);
        if (!c) return Bad(error);
        answers = *c;
    }

    const kitserver::KitServer backend(settings, std::move(answers), std::move(words));
    auto handler = [&backend](const std::string& path, const kitserver::KitServer::Headers& headers) {
        kitserver::KitReply r = backend.Handle(path, headers, static_cast<std::int64_t>(std::time(nullptr)));
        std::cerr << r.log.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
        return kitserver::EventHttpServer::Answer{r.status, std::move(r.body), r.delaySeconds};
    };
    std::signal(SIGPIPE, SIG_IGN);
    auto server = kitserver::EventHttpServer::Open(options, handler, &error);
    if (!server) {
        std::cerr << "kitserver: " << error << "\n";
        return 1;
    }
    const bool v6 = options.bind.find(':') != std::string::npos;
    std::printf("kitserver listening on http://%s%s%s:%d\n", v6 ? "[" : "", options.bind.c_str(), v6 ? "]" : "",
                server->Port());
    std::fflush(stdout);
    server->Run();
    server.reset();
    std::cerr << "kitserver: stopped\n";
    return 0;
}
