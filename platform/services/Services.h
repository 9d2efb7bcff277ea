#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdmobClient.h"
#include "platform/services/Attribution.h"
#include "platform/services/CallRecorder.h"
#include "platform/services/CloudMessaging.h"
#include "platform/services/FacebookAppEvents.h"
#include "platform/services/FirebaseAnalytics.h"
#include "platform/services/HostNative.h"
#include "platform/services/MaxClient.h"
#include "platform/services/PriceComparator.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ThinkingData.h"
#include "platform/services/TopOnClient.h"

namespace platform {

/// The outside clients of this run, chosen at start-up: Install() builds every
/// stand-in from the services settings (see ServiceSettings.h for the form).
/// Before Install, and after Reset, each client is its stand-in with default
/// options. Install and the setters run at start-up, before any client thread;
/// the getters then hand out the same objects for the rest of the run.
class Services {
public:
    Services() = delete;

    /// Builds every client from `settings`. False, with the first problem in
    /// *error, when a section is bad; nothing is changed then.
    static bool Install(const ServiceSettings& settings, std::string* error);
    /// The client names Install reads, in its order (settings sections).
    static std::vector<std::string> ClientNames();

    /// Every call the clients got, in order.
    static CallRecorder& Recorder();
    static IHostNative& Host();
    static IRemoteConfig& RemoteConfig();
    static IFirebaseAnalytics& Firebase();
    static IThinkingData& ThinkingData();
    static IFacebookAppEvents& Facebook();
    static ICloudMessaging& Messaging();
    static IAttribution& Attribution();

    /// Replace one client (tests, a real host). Not owned by the caller afterwards.
    static void SetHost(std::unique_ptr<IHostNative> host);
    static void SetRemoteConfig(std::unique_ptr<IRemoteConfig> remoteConfig);
    static void SetFirebase(std::unique_ptr<IFirebaseAnalytics> client);
    static void SetThinkingData(std::unique_ptr<IThinkingData> client);
    static void SetFacebook(std::unique_ptr<IFacebookAppEvents> client);
    static void SetMessaging(std::unique_ptr<ICloudMessaging> client);
    static void SetAttribution(std::unique_ptr<IAttribution> client);

    // The ad networks and the host's price comparator. The comparator stand-in
    // prices a TopOn unit by asking the TopOn-like client installed beside it.
    static IMaxClient& Max();
    static IAdmobClient& Admob();
    static ITopOnClient& TopOn();
    static IPriceComparator& PriceComparator();
    static void SetMax(std::unique_ptr<IMaxClient> max);
    static void SetAdmob(std::unique_ptr<IAdmobClient> admob);
    static void SetTopOn(std::unique_ptr<ITopOnClient> topOn);
    static void SetPriceComparator(std::unique_ptr<IPriceComparator> comparator);

    /// Back to default stand-ins; forgets the recorded calls.
    static void Reset();
};

}  // namespace platform
