/*
 * Plays the analytics client by recording each call and keeping two property sets in memory: super
 * properties, merged into later events, and user properties. Most calls pass through Enter, whose
 * result tells the caller whether it may change state. The names of first-time events and a
 * generated distinct id live in PlayerPrefs instead, so they outlast the object.
 */
#include "platform/services/ThinkingDataStandIn.h"

#include "platform/crypto/Crypto.h"
#include "platform/storage/PlayerPrefs.h"

namespace platform {

namespace {
// Going through text turns the ordered object into the plain type the recorder takes. That type
// sorts its keys, so {"b":1,"a":2} is recorded with "a" first.
nlohmann::json Plain(const nlohmann::ordered_json& j) { return nlohmann::json::parse(j.dump()); }
// Anything but an object, null included, counts as no properties. The fallback is static because
// callers loop over the returned reference.
const nlohmann::ordered_json& ObjectOr(const nlohmann::ordered_json& j) {
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    return j.is_object() ? j : empty;
}
}  // namespace

std::optional<ThinkingDataOptions> ThinkingDataOptions::FromSettings(const ServiceSettings& settings,
                                                                      std::string* error) {
    ThinkingDataOptions o;
    OptionReader r(ThinkingDataStandIn::kClient, settings.Section(ThinkingDataStandIn::kClient));
    r.Text("distinctId", o.distinctId);
    r.Failures(o.failures);
    if (!r.Finish(error)) return std::nullopt;
    return o;
}

ThinkingDataStandIn::ThinkingDataStandIn(ThinkingDataOptions options, CallRecorder& recorder)
    : options_(std::move(options)), recorder_(recorder) {}

// False means the failure plan claimed this call, and a caller that keeps state must then leave it
// unchanged.
bool ThinkingDataStandIn::Enter(const char* call, nlohmann::json args) {
    recorder_.Record(kClient, call, std::move(args));
    return !options_.failures.Take(call);
}

void ThinkingDataStandIn::Init(const std::string& appId, const std::string& serverUrl, int mode) {
    Enter("Init", {appId, serverUrl, mode});
}

void ThinkingDataStandIn::EnableLog(bool on) { Enter("EnableLog", {on}); }

void ThinkingDataStandIn::EnableAutoTrack(int flags, const nlohmann::ordered_json& properties) {
    Enter("EnableAutoTrack", {flags, Plain(ObjectOr(properties))});
}

void ThinkingDataStandIn::Track(const std::string& name, const nlohmann::ordered_json& properties) {
    nlohmann::ordered_json sent = super_;
    // With super properties {"level":1,"src":"x"} and an event's {"level":2}, the event goes out
    // with level 2 and src "x"; super_ itself is not changed.
    for (const auto& [k, v] : ObjectOr(properties).items()) sent[k] = v;
    Enter("Track", {name, Plain(sent)});
}

void ThinkingDataStandIn::TrackFirst(const std::string& name, const nlohmann::ordered_json& properties) {
    // Parsing with exceptions off yields a discarded value for malformed text, which the next
    // check turns into an empty list.
    nlohmann::json sentBefore = nlohmann::json::parse(PlayerPrefs::GetString(kFirstEventsKey, "[]"), nullptr, false);
    if (!sentBefore.is_array()) sentBefore = nlohmann::json::array();
    for (const auto& n : sentBefore) {
        if (n == name) {
            Enter("TrackFirstSkipped", {name});
            return;
        }
    }
    nlohmann::ordered_json sent = super_;
    for (const auto& [k, v] : ObjectOr(properties).items()) sent[k] = v;
    // A failed send returns before the name is stored, so the next call with that name tries
    // again.
    if (!Enter("TrackFirst", {name, Plain(sent)})) return;
    sentBefore.push_back(name);
    PlayerPrefs::SetString(kFirstEventsKey, sentBefore.dump());
}

void ThinkingDataStandIn::UserSet(const nlohmann::ordered_json& properties) {
    if (!Enter("UserSet", {Plain(ObjectOr(properties))})) return;
    for (const auto& [k, v] : ObjectOr(properties).items()) user_[k] = v;
}

void ThinkingDataStandIn::UserSetOnce(const nlohmann::ordered_json& properties) {
    if (!Enter("UserSetOnce", {Plain(ObjectOr(properties))})) return;
    // If user_ holds {"a":1}, setting {"a":5,"b":2} keeps a at 1 and adds b.
    for (const auto& [k, v] : ObjectOr(properties).items())
        if (!user_.contains(k)) user_[k] = v;
}

void ThinkingDataStandIn::SetSuperProperties(const nlohmann::ordered_json& properties) {
    if (!Enter("SetSuperProperties", {Plain(ObjectOr(properties))})) return;
    // Merges key by key: earlier super properties not named in this call remain.
    for (const auto& [k, v] : ObjectOr(properties).items()) super_[k] = v;
}

void ThinkingDataStandIn::Login(const std::string& accountId) { Enter("Login", {accountId}); }

std::string ThinkingDataStandIn::GetDistinctId() {
    recorder_.Record(kClient, "GetDistinctId");
    // A configured id wins and leaves the stored one untouched.
    if (!options_.distinctId.empty()) return options_.distinctId;
    std::string id = PlayerPrefs::GetString(kDistinctIdKey);
    if (id.empty()) {
        id = Crypto::NewGuid();
        // Stored at once, so later calls return the same id.
        PlayerPrefs::SetString(kDistinctIdKey, id);
    }
    return id;
}

}  // namespace platform
