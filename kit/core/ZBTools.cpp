/*
 * Wraps the stored preferences under a common key prefix and answers small questions about the
 * device, the ads and pieces of text. A write sets the value first and then asks for a background
 * save. The language and region helpers all go through CurrentLocale, which takes an injected
 * source or else parses the process environment. That source is the one piece of state shared
 * between threads here, and a mutex guards it.
 */
#include "kit/core/ZBTools.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <random>

#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBTimeTools.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "platform/storage/PlayerPrefs.h"

namespace kit {
namespace {

using platform::PlayerPrefs;

// The consent region: EU members and the other EEA states. The list has 31
// entries, one of them twice, as the publisher keeps it.
constexpr std::array<const char*, 31> kEURegions = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
    "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "DE"};

constexpr std::array<const char*, 3> kChineseLanguages = {"Chinese", "ChineseSimplified", "ChineseTraditional"};

std::mutex localeMutex;
ZBTools::LocaleSource localeSource;

std::string Upper(std::string_view s) {
    std::string out(s);
    // The cast matters: toupper on a negative char is undefined, and bytes above 127 are negative
    // where char is signed.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string ZBTools::FullKey(std::string_view key) { return std::string(KeyPrefix) + std::string(key); }

void ZBTools::SavePrefsInt(std::string_view _key, int _nValue) {
    PlayerPrefs::SetInt(FullKey(_key), _nValue);
    PlayerPrefs::SaveInBackground();
}
int ZBTools::GetPrefsInt(std::string_view _key, int _dValue) { return PlayerPrefs::GetInt(FullKey(_key), _dValue); }

void ZBTools::SavePrefsFloat(std::string_view _key, float _nValue) {
    PlayerPrefs::SetFloat(FullKey(_key), _nValue);
    PlayerPrefs::SaveInBackground();
}
float ZBTools::GetPrefsFloat(std::string_view _key, float _dValue) { return PlayerPrefs::GetFloat(FullKey(_key), _dValue); }

void ZBTools::SavePrefsString(std::string_view _key, std::string_view _nValue) {
    PlayerPrefs::SetString(FullKey(_key), _nValue);
    PlayerPrefs::SaveInBackground();
}
std::string ZBTools::GetPrefsString(std::string_view _key, std::string_view _dValue) {
    return PlayerPrefs::GetString(FullKey(_key), _dValue);
}

bool ZBTools::HasKey(std::string_view key) { return PlayerPrefs::HasKey(FullKey(key)); }

void ZBTools::DeleteKey(std::string_view key) {
    PlayerPrefs::DeleteKey(FullKey(key));
    PlayerPrefs::SaveInBackground();
}

// The old value has to be read before the 1 is written, or every call would answer false. Since
// the key carries no prefix, HasKey and DeleteKey with the same `_key` address a different entry,
// so DeleteKey cannot reset this answer.
bool ZBTools::IfFirstCheckPrefs(std::string_view _key) {
    const int seen = PlayerPrefs::GetInt(_key, 0);
    PlayerPrefs::SetInt(_key, 1);
    PlayerPrefs::SaveInBackground();
    return seen == 0;
}

int ZBTools::GetRandomInt() {
    // One engine per thread, seeded on that thread's first call, so no lock is needed. Both bounds
    // below are inclusive, which gives 100 possible values.
    thread_local std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 99)(engine);
}

std::string ZBTools::GetVersionCode() { return ""; }

// Works in two steps, package name first and then its version code. Each result is dereferenced
// only after its ok() check, and either failure is logged under its own message before 0 is
// returned.
int ZBTools::GetAndroidVersionCode() {
    auto& host = platform::Services::Host();
    auto packageName = host.GetBundleId();
    if (!packageName.ok()) {
        platform::Log::Errorf("version code: the package name could not be read: {}", packageName.error);
        return 0;
    }
    auto code = host.GetPackageVersionCode(*packageName.value);
    if (!code.ok()) {
        platform::Log::Errorf("version code: the package information of {} could not be read: {}", *packageName.value,
                              code.error);
        return 0;
    }
    return *code.value;
}

bool ZBTools::IsUserFromEUCountry() {
    // Upper-cased because an injected source may give "de". An empty region matches no entry, so
    // an unknown region counts as outside the list.
    const std::string region = Upper(CurrentLocale().region);
    return std::any_of(kEURegions.begin(), kEURegions.end(), [&](const char* r) { return region == r; });
}

bool ZBTools::IsChinese() {
    const std::string language = CurrentLocale().language;
    return std::any_of(kChineseLanguages.begin(), kChineseLanguages.end(), [&](const char* l) { return language == l; });
}

std::string ZBTools::GetSwitchAccoutToast(std::string_view nickname) {
    const std::string language = CurrentLocale().language;
    // The fallback is set first, so "Unknown" and every language not tested below get this text.
    // Plain "Chinese", where neither script nor region settled the variant, shares the Simplified
    // text.
    const char* format = ZBInnerStaticSting::SwitchAccountToastOther;
    if (language == "Chinese" || language == "ChineseSimplified") format = ZBInnerStaticSting::SwitchAccountToastZhHans;
    else if (language == "ChineseTraditional") format = ZBInnerStaticSting::SwitchAccountToastZhHant;
    else if (language == "Japanese") format = ZBInnerStaticSting::SwitchAccountToastJa;
    else if (language == "Korean") format = ZBInnerStaticSting::SwitchAccountToastKo;
    else if (language == "Russian") format = ZBInnerStaticSting::SwitchAccountToastRu;
    // The nickname goes in as text, never as a format.
    std::string out = format;
    // Replaces the first "{0}" only and does not scan the result again, so a nickname that itself
    // contains "{0}" appears literally. A text without the placeholder is returned unchanged.
    if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, nickname);
    return out;
}

std::string ZBTools::SwitchNetworkFirmId(int firmId) {
    switch (firmId) {
        case 1: return ZBInnerStaticSting::NetworkFirm1;
        case 2: return ZBInnerStaticSting::NetworkFirm2;
        case 6: return ZBInnerStaticSting::NetworkFirm6;
        case 59: return ZBInnerStaticSting::NetworkFirm59;
        case 66: return ZBInnerStaticSting::NetworkFirm66;
        default: return "";
    }
}

ZBRevenueAdsType ZBTools::GetMaxRevenue(double topon, double maxSpare, double max, double h5) {
    const std::pair<ZBRevenueAdsType, double> sources[] = {
        {ZBRevenueAdsType::Max, max}, {ZBRevenueAdsType::MaxSpare, maxSpare},
        {ZBRevenueAdsType::Topon, topon}, {ZBRevenueAdsType::H5, h5}};
    // Starting at 0 with a strict comparison means zero, negative and NaN values never win. With
    // max 0.5, maxSpare 0.5, topon 0.7 and h5 0.7, Max leads first, MaxSpare only ties, Topon
    // takes over and H5 only ties, so the answer is Topon.
    double best = 0;
    ZBRevenueAdsType answer = ZBRevenueAdsType::Null;
    for (const auto& [type, value] : sources) {
        if (value > best) {
            best = value;
            answer = type;
        }
    }
    return answer;
}

int ZBTools::GetFirstShowRvTime() {
    // One reading serves as the default for both lookups, so the result is exactly 0 when neither
    // time is stored. With a first open at 1000, no rewarded show yet and a clock at 1600, the
    // answer is 600 and keeps growing until a show time is stored.
    const int now = static_cast<int>(ZBTimeTools::GetCurrentTimestamp());
    const int firstOpen = GetPrefsInt(FirstOpenTimeKey, now);
    const int firstRv = GetPrefsInt(ZBInnerStaticSting::FirstShowRvTimeKey, now);
    ZBDebugger::LogDebug("first open time " + std::to_string(firstOpen) + ", first rewarded show time " +
                         std::to_string(firstRv));
    return firstRv - firstOpen;
}

std::string ZBTools::RemoveSymbols(std::string_view input) {
    std::string out;
    out.reserve(input.size());
    for (char c : input)
        if (std::isalnum(static_cast<unsigned char>(c))) out += c;
    return out;
}

// Searches exactly one level down. nlohmann::json keeps object keys sorted, so the first match is
// by key order and not by order in the source text: {"b":{"x":1},"a":{"y":1}} searched for 1 gives
// "a". Numbers compare by value, so 1 also matches 1.0. Outer entries that are not objects are
// skipped.
std::string ZBTools::FindKeyByValue(const nlohmann::json& outerDict, const nlohmann::json& value) {
    if (!outerDict.is_object()) return "";
    for (const auto& [key, inner] : outerDict.items()) {
        if (!inner.is_object()) continue;
        for (const auto& [innerKey, innerValue] : inner.items())
            if (innerValue == value) return key;
    }
    return "";
}

nlohmann::json ZBTools::JsonToDictionary(std::string_view jsonStr) {
    // The false argument turns parse exceptions off, so malformed text comes back as a discarded
    // value. Valid JSON of another kind, such as [1], is refused by the second test.
    nlohmann::json parsed = nlohmann::json::parse(jsonStr, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        ZBDebugger::LogError("JsonToDictionary: not a JSON object");
        return nlohmann::json::object();
    }
    return parsed;
}

void ZBTools::SetLocaleSource(LocaleSource source) {
    std::lock_guard lock(localeMutex);
    localeSource = std::move(source);
}

DeviceLocale ZBTools::CurrentLocale() {
    LocaleSource source;
    {
        // The source is copied under the lock and called after its release, so a slow source does
        // not block others and one that calls SetLocaleSource does not deadlock.
        std::lock_guard lock(localeMutex);
        source = localeSource;
    }
    if (source) return source();
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // The first non-empty variable decides, even if it names no known language: LC_ALL=C gives
        // "Unknown" and LANG is not consulted.
        if (value && *value) return ParseLocaleName(value);
    }
    return {};
}

DeviceLocale ZBTools::ParseLocaleName(std::string_view name) {
    DeviceLocale out;
    // Drops the encoding and modifier: "zh_TW.UTF-8" becomes "zh_TW". Without either,
    // find_first_of gives npos and the whole name stays.
    name = name.substr(0, name.find_first_of(".@"));
    const std::size_t sep = name.find_first_of("_-");
    const std::string lang = Lower(name.substr(0, sep));
    std::string region = sep == std::string_view::npos ? "" : Upper(name.substr(sep + 1));
    // A script part (zh_Hant_TW) tells Chinese apart before the region does.
    std::string script;
    // Four characters are a script with no region: "zh_Hant" gives script HANT. For "zh_Hant_TW"
    // the rest is "HANT_TW", which the other branch splits into HANT and TW.
    if (region.size() == 4) {
        script = region;
        region.clear();
    } else if (auto dash = region.find_first_of("_-"); dash != std::string::npos) {
        script = region.substr(0, dash);
        region = region.substr(dash + 1);
    }
    // Only two letters pass as a region, so "es_419" yields Spanish with an empty region.
    if (region.size() == 2 && std::all_of(region.begin(), region.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
        out.region = region;
    static const std::pair<const char*, const char*> kNames[] = {
        {"en", "English"}, {"ja", "Japanese"}, {"ko", "Korean"},   {"ru", "Russian"},  {"de", "German"},
        {"fr", "French"},  {"es", "Spanish"},  {"it", "Italian"}, {"pt", "Portuguese"}, {"nl", "Dutch"}};
    if (lang == "zh") {
        // An explicit script outranks the region: "zh_Hans_HK" is Simplified although HK alone
        // means Traditional. "zh_TW" has no script, so its region decides, and bare "zh" stays
        // "Chinese".
        if (script == "HANT" || (script.empty() && (out.region == "TW" || out.region == "HK" || out.region == "MO")))
            out.language = "ChineseTraditional";
        else if (script == "HANS" || out.region == "CN" || out.region == "SG")
            out.language = "ChineseSimplified";
        else
            out.language = "Chinese";
    } else {
        // A code outside the table leaves the struct's default, "Unknown".
        for (const auto& [code, languageName] : kNames)
            if (lang == code) out.language = languageName;
    }
    return out;
}

}  // namespace kit
