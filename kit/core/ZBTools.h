#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "kit/core/ZBRevenueAdsType.h"

namespace kit {

/// The device's language and region as the kit asks for them.
struct DeviceLocale {
    /// System language name: "English", "Chinese", "ChineseSimplified",
    /// "ChineseTraditional", "Japanese", "Korean", "Russian", ... or "Unknown".
    std::string language = "Unknown";
    /// Two-letter region (ISO 3166) in upper case, e.g. "DE"; empty when unknown.
    std::string region;
};

/// The kit's stored-preference access and its device, text and ad helpers.
/// Main thread, like its callers (the stored preferences themselves are thread-safe).
///
/// Stored key form: the typed operations, HasKey and DeleteKey keep the caller's
/// key `k` under KeyPrefix + k ("Zembo_k"); only IfFirstCheckPrefs uses `k`
/// as it stands. Every write saves the preferences at once.
class ZBTools {
public:
    ZBTools() = delete;

    static constexpr const char* KeyPrefix = "Zembo_";
    static constexpr const char* FirstOpenTimeKey = "first_time_open_game";
    static constexpr const char* AppOpenTimeKey = "app_time_open_game";
    static constexpr const char* PlayTimeKey = "app_play_time";

    /// KeyPrefix + key: the stored key of every typed operation (and of the save store).
    static std::string FullKey(std::string_view key);

    static void SavePrefsInt(std::string_view _key, int _nValue);
    static int GetPrefsInt(std::string_view _key, int _dValue);
    static void SavePrefsFloat(std::string_view _key, float _nValue);
    static float GetPrefsFloat(std::string_view _key, float _dValue);
    static void SavePrefsString(std::string_view _key, std::string_view _nValue);
    static std::string GetPrefsString(std::string_view _key, std::string_view _dValue);
    static bool HasKey(std::string_view key);
    /// Removes the value and saves, like every other write.
    static void DeleteKey(std::string_view key);
    /// True the first time it is asked for `_key` (unprefixed), false ever after.
    static bool IfFirstCheckPrefs(std::string_view _key);

    /// Uniform in 0..99.
    static int GetRandomInt();
    /// The app's version code; this build answers the empty text.
    static std::string GetVersionCode();
    /// The installed package's version code from the host's package manager;
    /// 0 (with a log line) when the host cannot answer.
    static int GetAndroidVersionCode();
    /// Whether the device's region is in the consent region (EU, EEA).
    static bool IsUserFromEUCountry();
    static bool IsChinese();
    /// The account-switch toast in the device's language, `nickname` filled in.
    static std::string GetSwitchAccoutToast(std::string_view nickname);
    /// Display name of a TopOn network id; empty for an unknown id.
    static std::string SwitchNetworkFirmId(int firmId);
    /// The source with the strictly highest value above 0, visited Max,
    /// MaxSpare, Topon, H5 (a tie keeps the first); Null when none is above 0.
    static ZBRevenueAdsType GetMaxRevenue(double topon, double maxSpare, double max, double h5);
    /// Seconds from the first open to the first rewarded show (each "now" when unset).
    static int GetFirstShowRvTime();
    /// `input` without anything but ASCII letters and digits.
    static std::string RemoveSymbols(std::string_view input);
    /// Key of the first outer entry whose inner object holds `value`; empty when none.
    static std::string FindKeyByValue(const nlohmann::json& outerDict, const nlohmann::json& value);
    /// The JSON object in `jsonStr`; an empty object (logged) for anything else.
    static nlohmann::json JsonToDictionary(std::string_view jsonStr);

    /// Where the device's language and region come from: the process locale
    /// (LC_ALL, LC_MESSAGES, LANG) unless set; a null source restores that.
    using LocaleSource = std::function<DeviceLocale()>;
    static void SetLocaleSource(LocaleSource source);
    static DeviceLocale CurrentLocale();
    /// Reads a POSIX locale name such as "zh_TW.UTF-8" or "de_DE@euro".
    static DeviceLocale ParseLocaleName(std::string_view name);
};

}  // namespace kit
