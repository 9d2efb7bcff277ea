#include "platform/services/FirebaseStandIn.h"

namespace platform {

std::optional<FirebaseOptions> FirebaseOptions::FromSettings(const ServiceSettings& settings, std::string* error) {
    FirebaseOptions o;
    OptionReader r(FirebaseStandIn::kClient, settings.Section(FirebaseStandIn::kClient));
    r.Integer("dependencyStatus", o.dependencyStatus, -1000, 1000);
    r.Seconds("latency", o.latency);
    r.Failures(o.failures);
    if (!r.Finish(error)) return std::nullopt;
    return o;
}

FirebaseStandIn::FirebaseStandIn(FirebaseOptions options, CallRecorder& recorder)
    : options_(std::move(options)), recorder_(recorder) {}

void FirebaseStandIn::CheckAndFixDependenciesAsync(std::function<void(int status)> done) {
    recorder_.Record(kClient, "CheckAndFixDependenciesAsync");
    int status = options_.failures.Take("CheckAndFixDependenciesAsync") ? 1 : options_.dependencyStatus;
    thread_.Post([done = std::move(done), status] {
        if (done) done(status);
    }, options_.latency);
}

void FirebaseStandIn::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    if (std::string problem = EventNameProblem(name); !problem.empty()) {
        recorder_.Record(kClient, "DroppedEvent", {name, problem});
        return;
    }
    nlohmann::json params = nlohmann::json::object();
    std::size_t kept = 0;
    for (const FirebaseParameter& p : parameters) {
        if (kept == kMaxParameters) break;
        ++kept;
        if (const auto* s = std::get_if<std::string>(&p.value))
            params[p.name] = s->size() > kMaxTextLength ? s->substr(0, kMaxTextLength) : *s;
        else if (const auto* i = std::get_if<std::int64_t>(&p.value))
            params[p.name] = *i;
        else
            params[p.name] = std::get<double>(p.value);
    }
    recorder_.Record(kClient, "LogEvent", {name, params});
}

}  // namespace platform
