#pragma once

namespace kit {

/// Whether Google Play services are available on the device. Main thread only.
class ZBGoogleServerUtils {
public:
    ZBGoogleServerUtils() = delete;

    /// The oldest Play services version the kit accepts.
    static constexpr int kMinimumVersion = 213016046;

    /// True when the availability check for kMinimumVersion answers 0; false
    /// for any other answer, and when the check itself fails (with an error line).
    static bool IsGooglePlayServicesAvailable();
};

}  // namespace kit
