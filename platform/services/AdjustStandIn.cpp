/*
 * Plays an attribution client from a script: calls are written to the recorder, and the
 * attribution it reports comes from the settings. FromSettings builds the options, Start schedules
 * one callback on the client's thread, and GetAttribution answers on the caller's. Both get their
 * result from Answer, so they advance one shared counter that decides when organic turns into the
 * scripted attribution. The mutex guards that counter and the started flag, which also gates
 * GetAdid and GetAttribution.
 */
#include "platform/services/AdjustStandIn.h"

namespace platform {

// The keys are the same names FromSettings accepts, so a recorded answer can be compared with the
// settings directly.
nlohmann::json AdjustAttribution::ToJson() const {
    return {{"network", network},   {"campaign", campaign},     {"adgroup", adgroup},
            {"creative", creative}, {"clickLabel", clickLabel}, {"fbInstallReferrer", fbInstallReferrer}};
}

// Three shapes of "attribution" lead to three behaviours: absent keeps organicPolls at -1 (organic
// for good), "never" turns answers off, and an object supplies the answer to give.
std::optional<AdjustOptions> AdjustOptions::FromSettings(const ServiceSettings& settings, std::string* error) {
    AdjustOptions o;
    OptionReader r(AdjustStandIn::kClient, settings.Section(AdjustStandIn::kClient));
    r.Text("adid", o.adid);
    r.Seconds("latency", o.latency);
    r.Failures(o.failures);
    const nlohmann::json& a = r.Raw("attribution");
    if (a.is_string()) {
        if (a == "never") o.never = true;
        else r.Error("attribution", "expected \"never\" or an object");
    } else if (a.is_object()) {
        // An object without "organicPolls" gives its attribution from the first answer on; the
        // member default of -1 would hide it for ever.
        o.organicPolls = 0;
        for (const auto& [key, v] : a.items()) {
            if (key == "organicPolls") {
                if (v.is_number_integer() && v.get<long long>() >= -1 && v.get<long long>() <= 1000000)
                    o.organicPolls = v.get<int>();
                else
                    r.Error("attribution.organicPolls", "expected a whole number -1 .. 1000000");
                // This member is a number, so it must not reach the lookup of text fields below,
                // which would report it as unknown.
                continue;
            }
            // Picks the field to write by key; a null pointer marks a key that is not part of an
            // attribution, so a misspelt name is reported instead of ignored.
            std::string* field = key == "network"             ? &o.attribution.network
                                 : key == "campaign"          ? &o.attribution.campaign
                                 : key == "adgroup"           ? &o.attribution.adgroup
                                 : key == "creative"          ? &o.attribution.creative
                                 : key == "clickLabel"        ? &o.attribution.clickLabel
                                 : key == "fbInstallReferrer" ? &o.attribution.fbInstallReferrer
                                                              : nullptr;
            if (!field) r.Error("attribution." + key, "unknown member");
            else if (!v.is_string()) r.Error("attribution." + key, "expected a text");
            else *field = v.get<std::string>();
        }
    } else if (!a.is_null()) {
        r.Error("attribution", "expected \"never\" or an object");
    }
    if (!r.Finish(error)) return std::nullopt;
    return o;
}

AdjustStandIn::AdjustStandIn(AdjustOptions options, CallRecorder& recorder)
    : options_(std::move(options)), recorder_(recorder) {}

void AdjustStandIn::AddGlobalCallbackParameter(const std::string& key, const std::string& value) {
    recorder_.Record(kClient, "AddGlobalCallbackParameter", {key, value});
}

void AdjustStandIn::TrackThirdPartySharing(const AdjustThirdPartySharing& sharing) {
    nlohmann::json granular = nlohmann::json::array();
    for (const auto& [partner, option, value] : sharing.granular) granular.push_back({partner, option, value});
    // An unset "enabled" is recorded as null, which keeps it apart from an explicit false.
    recorder_.Record(kClient, "TrackThirdPartySharing",
                     {sharing.enabled ? nlohmann::json(*sharing.enabled) : nlohmann::json(), granular});
}

// Takes the mutex itself, so callers must not hold it. With organicPolls = 5, answers 1 to 5 are
// organic, the callback counting as one of them, and answer 6 is the scripted attribution.
AdjustAttribution AdjustStandIn::Answer() {
    std::lock_guard lock(mutex_);
    ++answers_;
    if (options_.organicPolls < 0 || answers_ <= options_.organicPolls) {
        AdjustAttribution organic;
        organic.network = kOrganic;
        return organic;
    }
    return options_.attribution;
}

// Repeated calls are recorded but schedule no second callback. The started flag is set even when
// no callback will come, because GetAdid depends on it.
void AdjustStandIn::Start(AdjustConfig config) {
    recorder_.Record(kClient, "Start", {config.appToken, config.environment, config.fbAppId});
    {
        std::lock_guard lock(mutex_);
        if (started_) return;
        started_ = true;
    }
    if (options_.never || !config.attributionChanged) return;
    // The task uses this object's members; thread_ is declared last and so is destroyed before
    // them. The callback runs with the mutex free and may call GetAttribution itself.
    thread_.Post([this, callback = std::move(config.attributionChanged)] {
        AdjustAttribution a = Answer();
        recorder_.Record(kClient, "AttributionCallback", {a.ToJson()});
        callback(a);
    }, options_.latency);
}

void AdjustStandIn::TrackEvent(const std::string& token, std::optional<double> revenue, const std::string& currency) {
    // Without revenue the currency is left out of the record as well.
    recorder_.Record(kClient, "TrackEvent",
                     revenue ? nlohmann::json{token, *revenue, currency} : nlohmann::json{token});
}

void AdjustStandIn::TrackAdRevenue(const AdjustAdRevenue& r) {
    recorder_.Record(kClient, "TrackAdRevenue", {r.source, r.revenue, r.currency, r.network, r.unit, r.placement});
}

// Gives an empty text until Start has been called.
std::string AdjustStandIn::GetAdid() {
    recorder_.Record(kClient, "GetAdid");
    std::lock_guard lock(mutex_);
    return started_ ? options_.adid : std::string();
}

std::optional<AdjustAttribution> AdjustStandIn::GetAttribution() {
    {
        std::lock_guard lock(mutex_);
        // These reads return before Answer, so they do not use up any of the organic answers.
        if (!started_ || options_.never) {
            recorder_.Record(kClient, "GetAttribution", {nullptr});
            return std::nullopt;
        }
    }
    // The lock above ended with its block; Answer locks the same non-recursive mutex and would
    // deadlock otherwise.
    AdjustAttribution a = Answer();
    recorder_.Record(kClient, "GetAttribution", {a.ToJson()});
    return a;
}

}  // namespace platform
