/*
 * Turns the client's prices in millionths into currency units, as a number for comparing and as
 * text for logs. The three per-format readers differ only in the word they pass to GetEcpm for its
 * error line.
 */
#include "kit/ads/ZBAdmobTools.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "kit/core/ZBDebugger.h"

namespace kit {

double ZBAdmobTools::GetInterstitialAdEcpm(platform::IAdmobAd* ad) { return GetEcpm(ad, "interstitial"); }
double ZBAdmobTools::GetRewardedAdEcpm(platform::IAdmobAd* ad) { return GetEcpm(ad, "rewarded"); }
double ZBAdmobTools::GetAppOpenAdEcpm(platform::IAdmobAd* ad) { return GetEcpm(ad, "app-open"); }

double ZBAdmobTools::GetEcpm(platform::IAdmobAd* ad, std::string_view kind) {
    if (!ad) {
        ZBDebugger::LogError("AdMob eCPM: no " + std::string(kind) + " ad to read");
        return -1;
    }
    const std::int64_t micros = ad->ReadEcpmMicros();
    // Only a negative price means unreadable; 0 passes as a real price.
    if (micros < 0) {
        ZBDebugger::LogError("AdMob eCPM: the " + std::string(kind) + " ad's price cannot be read");
        return -1;
    }
    // For example, 2500000 gives 2.5.
    return static_cast<double>(micros) / 1000000.0;
}

std::string ZBAdmobTools::PaidText(const platform::AdmobAdValue& value) {
    // Whole millionths, written exactly: 10000 -> "0.01".
    const std::int64_t micros = value.valueMicros;
    // Negating in unsigned arithmetic keeps the smallest 64-bit value from overflowing.
    const std::uint64_t magnitude = micros < 0 ? 0 - static_cast<std::uint64_t>(micros) : static_cast<std::uint64_t>(micros);
    char fraction[8];
    // Zero-padded to six digits, which with the terminator fit the buffer: 10000 gives "010000".
    std::snprintf(fraction, sizeof fraction, "%06llu", static_cast<unsigned long long>(magnitude % 1000000));
    // Trailing zeros are then trimmed down to two digits at least: "010000" becomes "01", and
    // "000000" becomes "00".
    std::string decimals = fraction;
    while (decimals.size() > 2 && decimals.back() == '0') decimals.pop_back();
    // The sign is written separately because a whole part of 0 would lose it: -250000 gives
    // "-0.25".
    std::string text = (micros < 0 ? "-" : "") + std::to_string(magnitude / 1000000) + "." + decimals;
    return value.currencyCode.empty() ? text : text + " " + value.currencyCode;
}

}  // namespace kit
