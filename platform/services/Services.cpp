#include "platform/services/Services.h"

#include <functional>

#include "platform/services/AdjustStandIn.h"
#include "platform/services/AdmobStandIn.h"
#include "platform/services/CloudMessagingStandIn.h"
#include "platform/services/FacebookStandIn.h"
#include "platform/services/FirebaseStandIn.h"
#include "platform/services/HostStandIn.h"
#include "platform/services/MaxStandIn.h"
#include "platform/services/PriceComparatorStandIn.h"
#include "platform/services/RemoteConfigStandIn.h"
#include "platform/services/ThinkingDataStandIn.h"
#include "platform/services/TopOnStandIn.h"

namespace platform {

namespace {

struct Clients {
    CallRecorder recorder;
    std::unique_ptr<IHostNative> host;
    std::unique_ptr<IRemoteConfig> remoteConfig;
    std::unique_ptr<IFirebaseAnalytics> firebase;
    std::unique_ptr<IThinkingData> thinkingData;
    std::unique_ptr<IFacebookAppEvents> facebook;
    std::unique_ptr<ICloudMessaging> messaging;
    std::unique_ptr<IAttribution> attribution;
    std::unique_ptr<IMaxClient> max;
    std::unique_ptr<IAdmobClient> admob;
    std::unique_ptr<ITopOnClient> topOn;
    std::unique_ptr<IPriceComparator> comparator;
};

// Built on first use, so code that runs during static initialisation can already reach it.
Clients& State() {
    static Clients clients;
    return clients;
}

/// One row per client: its settings section and how to build it. Every row
/// is checked before any is installed, so a bad file changes nothing.
struct ClientRow {
    const char* name;
    // Reads and checks one section without touching any slot. The function it returns does the
    // installing; an empty one means the section was refused and the reason was left to the error
    // string.
    std::function<std::function<void()>(const ServiceSettings&, std::string*)> prepare;
};

// Slot is a pointer to a member of Clients, so one template serves rows whose slots hold different
// interface types. The slot is resolved through State() only when the install step runs.
template <typename Options, typename StandIn, typename Slot>
ClientRow Row(const char* name, Slot slot) {
    return {name, [slot](const ServiceSettings& settings, std::string* error) -> std::function<void()> {
                auto options = Options::FromSettings(settings, error);
                if (!options) return nullptr;
                // The checked options travel inside the returned function. It is mutable because
                // running it moves them out, so each install step may run only once.
                return [slot, o = std::move(*options)]() mutable {
                    State().*slot = std::make_unique<StandIn>(std::move(o), State().recorder);
                };
            }};
}

// The order of the rows is the order in which sections are checked, and so decides which bad
// section is reported first. It is also the order of ClientNames.
const std::vector<ClientRow>& Rows() {
    static const std::vector<ClientRow> rows = {
        Row<HostOptions, HostStandIn>(HostStandIn::kClient, &Clients::host),
        Row<RemoteConfigOptions, RemoteConfigStandIn>(RemoteConfigStandIn::kClient, &Clients::remoteConfig),
        Row<FirebaseOptions, FirebaseStandIn>(FirebaseStandIn::kClient, &Clients::firebase),
        Row<ThinkingDataOptions, ThinkingDataStandIn>(ThinkingDataStandIn::kClient, &Clients::thinkingData),
        Row<FacebookOptions, FacebookStandIn>(FacebookStandIn::kClient, &Clients::facebook),
        Row<CloudMessagingOptions, CloudMessagingStandIn>(CloudMessagingStandIn::kClient, &Clients::messaging),
        Row<AdjustOptions, AdjustStandIn>(AdjustStandIn::kClient, &Clients::attribution),
        Row<MaxOptions, MaxStandIn>(MaxStandIn::kClient, &Clients::max),
        Row<AdmobOptions, AdmobStandIn>(AdmobStandIn::kClient, &Clients::admob),
        Row<TopOnOptions, TopOnStandIn>(TopOnStandIn::kClient, &Clients::topOn),
        Row<PriceComparatorOptions, PriceComparatorStandIn>(PriceComparatorStandIn::kClient, &Clients::comparator),
    };
    return rows;
}

/// The comparator stand-in's TopOn prices: whatever TopOn-like client is installed.
void PriceTopOnUnits(IPriceComparator& comparator) {
    if (auto* standIn = dynamic_cast<PriceComparatorStandIn*>(&comparator)) {
        standIn->SetUnitRevenue([](const std::string& unit) {
            // The slot is read at each price request, not when the link is made, so a TopOn client
            // replaced later is picked up without linking again.
            auto* topOn = dynamic_cast<TopOnStandIn*>(State().topOn.get());
            // An empty slot or a client of another type gives -1.0, which keeps "no answer" apart
            // from a revenue of 0.
            return topOn ? topOn->ReadyRevenue(unit) : -1.0;
        });
    }
}

}  // namespace

bool Services::Install(const ServiceSettings& settings, std::string* error) {
    // A misspelt client ("admb") would otherwise leave that client on its defaults without a word.
    if (const auto unknown = settings.UnknownSections(ClientNames()); !unknown.empty()) {
        if (error) {
            // Only the first unknown name is reported: with "admb" and "hots" in that order in the
            // file, the message quotes "admb" and then lists every valid name.
            std::string names;
            for (const std::string& name : ClientNames()) names += (names.empty() ? "" : ", ") + name;
            *error = "\"" + unknown.front() + "\": no client has this section (the clients: " + names + ")";
        }
        return false;
    }
    std::vector<std::function<void()>> installs;
    for (const ClientRow& row : Rows()) {
        auto install = row.prepare(settings, error);
        // Returning here drops the steps gathered so far. If the ninth row, AdMob, is refused, the
        // eight option sets before it are discarded and the current clients stay in place.
        if (!install) return false;
        installs.push_back(std::move(install));
    }
    // Nothing is refused from here on. Each step destroys the client its slot held, so references
    // obtained earlier from the getters must not be used afterwards.
    for (auto& install : installs) install();
    // The comparator's own row has just filled this slot, so it is not null. The object is new and
    // has no link to TopOn yet.
    PriceTopOnUnits(*State().comparator);
    return true;
}

// Derived from the table, so a new row is accepted by the unknown-section check without a second
// list to maintain.
std::vector<std::string> Services::ClientNames() {
    std::vector<std::string> names;
    for (const ClientRow& row : Rows()) names.push_back(row.name);
    return names;
}

CallRecorder& Services::Recorder() { return State().recorder; }

// Stays valid until the slot is replaced by Install or SetHost, or emptied by Reset.
IHostNative& Services::Host() {
    auto& s = State();
    if (!s.host) s.host = std::make_unique<HostStandIn>(HostOptions{}, s.recorder);
    return *s.host;
}

IRemoteConfig& Services::RemoteConfig() {
    auto& s = State();
    if (!s.remoteConfig) s.remoteConfig = std::make_unique<RemoteConfigStandIn>(RemoteConfigOptions{}, s.recorder);
    return *s.remoteConfig;
}

namespace {
template <typename StandIn, typename Options, typename Interface>
Interface& Get(std::unique_ptr<Interface>& slot) {
    if (!slot) slot = std::make_unique<StandIn>(Options{}, State().recorder);
    return *slot;
}
}  // namespace

IFirebaseAnalytics& Services::Firebase() { return Get<FirebaseStandIn, FirebaseOptions>(State().firebase); }
IThinkingData& Services::ThinkingData() {
    return Get<ThinkingDataStandIn, ThinkingDataOptions>(State().thinkingData);
}
IFacebookAppEvents& Services::Facebook() { return Get<FacebookStandIn, FacebookOptions>(State().facebook); }
ICloudMessaging& Services::Messaging() {
    return Get<CloudMessagingStandIn, CloudMessagingOptions>(State().messaging);
}
IAttribution& Services::Attribution() { return Get<AdjustStandIn, AdjustOptions>(State().attribution); }

void Services::SetFirebase(std::unique_ptr<IFirebaseAnalytics> client) { State().firebase = std::move(client); }
void Services::SetThinkingData(std::unique_ptr<IThinkingData> client) { State().thinkingData = std::move(client); }
void Services::SetFacebook(std::unique_ptr<IFacebookAppEvents> client) { State().facebook = std::move(client); }
void Services::SetMessaging(std::unique_ptr<ICloudMessaging> client) { State().messaging = std::move(client); }
void Services::SetAttribution(std::unique_ptr<IAttribution> client) { State().attribution = std::move(client); }

void Services::SetHost(std::unique_ptr<IHostNative> host) { State().host = std::move(host); }
void Services::SetRemoteConfig(std::unique_ptr<IRemoteConfig> remoteConfig) {
    State().remoteConfig = std::move(remoteConfig);
}

IMaxClient& Services::Max() {
    auto& s = State();
    if (!s.max) s.max = std::make_unique<MaxStandIn>(MaxOptions{}, s.recorder);
    return *s.max;
}

IAdmobClient& Services::Admob() {
    auto& s = State();
    if (!s.admob) s.admob = std::make_unique<AdmobStandIn>(AdmobOptions{}, s.recorder);
    return *s.admob;
}

ITopOnClient& Services::TopOn() {
    auto& s = State();
    if (!s.topOn) s.topOn = std::make_unique<TopOnStandIn>(TopOnOptions{}, s.recorder);
    return *s.topOn;
}

IPriceComparator& Services::PriceComparator() {
    auto& s = State();
    if (!s.comparator) {
        s.comparator = std::make_unique<PriceComparatorStandIn>(PriceComparatorOptions{}, s.recorder);
        // Linked only when the default is built; the other paths that fill this slot, Install and
        // SetPriceComparator, make the link themselves.
        PriceTopOnUnits(*s.comparator);
    }
    return *s.comparator;
}

void Services::SetMax(std::unique_ptr<IMaxClient> max) { State().max = std::move(max); }
void Services::SetAdmob(std::unique_ptr<IAdmobClient> admob) { State().admob = std::move(admob); }
void Services::SetTopOn(std::unique_ptr<ITopOnClient> topOn) { State().topOn = std::move(topOn); }
void Services::SetPriceComparator(std::unique_ptr<IPriceComparator> comparator) {
    State().comparator = std::move(comparator);
    if (State().comparator) PriceTopOnUnits(*State().comparator);
}

// Only empties the slots; the defaults appear when a getter next asks for them.
void Services::Reset() {
    auto& s = State();
    s.max.reset();
    s.admob.reset();
    s.topOn.reset();
    s.comparator.reset();
    s.host.reset();
    s.remoteConfig.reset();
    s.firebase.reset();
    s.thinkingData.reset();
    s.facebook.reset();
    s.messaging.reset();
    s.attribution.reset();
    // The recorder is cleared rather than replaced, so references from Recorder() remain valid.
    // Doing it after the clients are gone also removes anything recorded while they were being
    // destroyed.
    s.recorder.Clear();
    s.recorder.SetTime(0);
}

}  // namespace platform
