#include "kit/core/ZBLoadConfig.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

#include "kit/core/ConfigKeys.h"
#include "kit/core/ZBDebugMenu.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBLoadPlistConfig.h"
#include "kit/core/ZBLoadPropertiesConfig.h"
#include "kit/core/ZBPlist.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/core/ZBXXTEA.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/crypto/Crypto.h"
#include "platform/storage/AtomicFile.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTopOnField = "TopOnAppId, TopOnAppKey";
// Not among the named keys: the ThinkingData app id.
constexpr const char* kThinkingDataAppIdKey = "td_app_id";

struct Target {
    const char* key;
    const char* field;
    std::string* value;  // null for the TopOn pair, which fills two
};

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {ConfigKeys::Admob_Banner_ID2, "AdmobCollapsibleBannerId", &ZBStaticParams::AdmobCollapsibleBannerId},
        {ConfigKeys::Admob_Banner_ID1, "AdmobBannerId", &ZBStaticParams::AdmobBannerId},
        {ConfigKeys::Admob_APPOPEN_ID, "AdmobAppOpenId", &ZBStaticParams::AdmobAppOpenId},
        {ConfigKeys::Admob_RV_ID, "AdmobRewardedId", &ZBStaticParams::AdmobRewardedId},
        {ConfigKeys::Admob_IV_ID, "AdmobInterstitialId", &ZBStaticParams::AdmobInterstitialId},
        {ConfigKeys::ss_app_id, "ServerAppId", &ZBStaticParams::ServerAppId},
        {ConfigKeys::jva_url_privacy, "PrivacyUrl", &ZBStaticParams::PrivacyUrl},
        {ZBInnerStaticSting::AdjustInitModeKey, "AdjustInitMode", &ZBStaticParams::AdjustInitMode},
        {ConfigKeys::adjust_id, "AdjustAppToken", &ZBStaticParams::AdjustAppToken},
        {ConfigKeys::ad_appkey, "MaxSdkKey", &ZBStaticParams::MaxSdkKey},
        {kThinkingDataAppIdKey, "ThinkingDataAppId", &ZBStaticParams::ThinkingDataAppId},
        {ConfigKeys::ad_banner_id, "MaxBannerId", &ZBStaticParams::MaxBannerId},
        {ConfigKeys::ad_interstital_id, "MaxInterstitialId", &ZBStaticParams::MaxInterstitialId},
        {ConfigKeys::ad_reward_id, "MaxRewardedId", &ZBStaticParams::MaxRewardedId},
        {ConfigKeys::ad_reward_id_review, "MaxReviewRewardedId", &ZBStaticParams::MaxReviewRewardedId},
        {ConfigKeys::ad_templete_natvie_id, "NativeUnitId", &ZBStaticParams::NativeUnitId},
        {ConfigKeys::SpareRewardAdUnitId, "MaxSpareRewardedId", &ZBStaticParams::MaxSpareRewardedId},
        {ConfigKeys::SpareInterAdUnitID, "MaxSpareInterstitialId", &ZBStaticParams::MaxSpareInterstitialId},
        {ConfigKeys::ad_appid, kTopOnField, nullptr},
        {ConfigKeys::AD_Inter, "TopOnInterstitialId", &ZBStaticParams::TopOnInterstitialId},
        {ConfigKeys::AD_Reward, "TopOnRewardedId", &ZBStaticParams::TopOnRewardedId},
    };
    return targets;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const Target* FindTarget(std::string_view key) {
    const std::string lower = Lower(key);
    for (const auto& t : Targets())
        if (lower == Lower(t.key)) return &t;
    return nullptr;
}

std::vector<std::string> SplitKeepingEmpty(const std::string& s, std::string_view sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = s.find(sep, start)) != std::string::npos; start = at + sep.size())
        parts.push_back(s.substr(start, at - start));
    parts.push_back(s.substr(start));
    return parts;
}

}  // namespace

const std::vector<ZBLoadConfig::RecognisedKey>& ZBLoadConfig::RecognisedKeys() {
    static const std::vector<RecognisedKey> keys = [] {
        std::vector<RecognisedKey> out;
        for (const auto& t : Targets()) out.push_back({t.key, t.field});
        return out;
    }();
    return keys;
}

std::optional<std::string> ZBLoadConfig::FieldFor(std::string_view key) {
    const Target* t = FindTarget(key);
    if (!t) return std::nullopt;
    return std::string(t->field);
}

std::string ZBLoadConfig::ConfigDirectory(const std::string& assetsFolder) {
    return (fs::path(assetsFolder) / ConfigSubPath).string();
}

std::string ZBLoadConfig::ConfigFileName(bool sdkConfigFile, std::string_view bundleId) {
    return platform::Crypto::Md5Hex(std::string(sdkConfigFile ? KitFileNamePrefix : AppFileNamePrefix) +
                                    std::string(bundleId));
}

std::string ZBLoadConfig::CipherKey(bool sdkConfigFile, std::string_view bundleId) {
    return platform::Crypto::Md5Hex(std::string(sdkConfigFile ? KitKeyPrefix : AppKeyPrefix) + std::string(bundleId));
}

std::optional<std::string> ZBLoadConfig::DecryptFileBody(std::string_view fileBody, bool sdkConfigFile,
                                                         std::string_view bundleId, std::string* error) {
    std::string padded(ZBProperties::Trim(fileBody));
    if (padded.size() % 4 != 0) padded.append(4 - padded.size() % 4, '=');
    std::string why;
    auto bytes = platform::Crypto::Base64Decode(padded, &why);
    if (!bytes) {
        if (error) *error = "not valid Base64 (" + why + ")";
        return std::nullopt;
    }
    auto plain = ZBXXTEA::Decrypt(*bytes, CipherKey(sdkConfigFile, bundleId));
    if (!plain) {
        if (error) *error = "it does not decipher with the key of this bundle id and file kind";
        return std::nullopt;
    }
    return plain;
}

std::string ZBLoadConfig::EncryptFileBody(std::string_view plain, bool sdkConfigFile, std::string_view bundleId) {
    return ZBXXTEA::EncryptToBase64String(plain, CipherKey(sdkConfigFile, bundleId));
}

std::optional<std::string> ZBLoadConfig::ReadConfigFile(const std::string& path) {
    const std::string shown = platform::LogText(path);
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return std::string();
    if (ec) {  // a link loop, a folder on the way that cannot be searched, ...
        platform::Log::Warningf("kit configuration: {} cannot be read ({}); skipped", shown, ec.message());
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        platform::Log::Warningf("kit configuration: {} is not a file; skipped", shown);
        return std::nullopt;
    }
    std::string error;
    int errnum = 0;
    auto body = platform::AtomicFile::ReadFile(path, &error, &errnum, kMaxFileBytes);
    if (!body) {
        if (errnum == EFBIG)
            platform::Log::Warningf("kit configuration: {} is larger than {} bytes; skipped", shown, kMaxFileBytes);
        else
            platform::Log::Warningf("kit configuration: {}; skipped", platform::LogText(error));
    }
    return body;
}

std::optional<std::string> ZBLoadConfig::ReadPlainText(const std::string& path, bool sdkConfigFile,
                                                       const std::string& bundleId) {
    auto body = ReadConfigFile(path);
    if (!body || body->empty()) return body;
    std::string error;
    auto text = DecryptFileBody(*body, sdkConfigFile, bundleId, &error);
    if (!text) platform::Log::Warningf("kit configuration: {} is skipped: {}", platform::LogText(path), error);
    return text;
}

void ZBLoadConfig::LoadSDKConfig(const std::string& bundleId, const std::string& assetsFolder) {
    ParseAndroidConfig(bundleId, assetsFolder);
    ParseAndroidSDKConfig(bundleId, assetsFolder);
}

std::vector<PlayerPrefPair> ZBLoadConfig::ParseAndroidConfig(const std::string& bundleId, const std::string& assetsFolder) {
    auto pairs = ZBLoadPropertiesConfig::GetZBConfig(ConfigFileName(false, bundleId), false, bundleId, assetsFolder);
    ParseConfigsInner(pairs, false);
    return pairs;
}

std::vector<PlayerPrefPair> ZBLoadConfig::ParseAndroidSDKConfig(const std::string& bundleId,
                                                                const std::string& assetsFolder) {
    auto pairs = ZBLoadPropertiesConfig::GetZBConfig(ConfigFileName(true, bundleId), true, bundleId, assetsFolder);
    ParseConfigsInner(pairs, true);
    return pairs;
}

std::vector<PlayerPrefPair> ZBLoadConfig::ParseiOSConfig(const std::string& bundleId, const std::string& assetsFolder) {
    auto pairs = ZBLoadPlistConfig::GetZBConfig(ConfigFileName(false, bundleId), false, bundleId, assetsFolder);
    ParseConfigsInner(pairs, false);
    return pairs;
}

std::vector<PlayerPrefPair> ZBLoadConfig::ParseiOSSDKConfig(const std::string& bundleId, const std::string& assetsFolder) {
    auto pairs = ZBLoadPlistConfig::GetZBConfig(ConfigFileName(true, bundleId), true, bundleId, assetsFolder);
    ParseConfigsInner(pairs, true);
    return pairs;
}

void ZBLoadConfig::ParseConfigsInner(const std::vector<PlayerPrefPair>& configs, bool sdkConfigFile) {
    ZBDebugMenu* menu = ZBDebugMenu::Instance();
    for (const auto& pair : configs) {
        const std::string value = pair.ValueText();
        // Values come from a file: shown with their control bytes escaped.
        platform::Log::Infof("kit configuration: {} = {}", platform::LogText(pair.Key), platform::LogText(value));
        (sdkConfigFile ? menu->SdkConfigDic : menu->SdkDic)[pair.Key] = value;
        const Target* t = FindTarget(pair.Key);
        if (!t) continue;
        if (t->value) {
            *t->value = value;
            continue;
        }
        const auto parts = SplitKeepingEmpty(value, TopOnSeparator);
        if (parts.size() != 2) continue;
        ZBStaticParams::TopOnAppId = parts[0];
        ZBStaticParams::TopOnAppKey = parts[1];
    }
}

std::string ZBLoadConfig::GetConfigByKey(std::string_view key, const std::string& bundle, const std::string& assetsFolder) {
    for (const auto& pair : ZBLoadPropertiesConfig::GetZBConfig(ConfigFileName(false, bundle), false, bundle, assetsFolder))
        if (pair.Key == key) return pair.ValueText();
    return "";
}

std::string ZBLoadConfig::GetiOSBundleID(const std::string& dataFolder, const std::string& fallback) {
    std::string last;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dataFolder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.filename() == "Info.plist" && p.string().find(".app/") != std::string::npos) last = p.string();
    }
    if (!last.empty()) {
        if (auto body = ReadConfigFile(last)) {
            if (auto pairs = ZBPlist::ReadPairs(*body)) {
                for (const auto& pair : *pairs)
                    if (pair.Key == "CFBundleIdentifier" && pair.Value.is_string() && !pair.Value.get<std::string>().empty())
                        return pair.Value.get<std::string>();
            }
        }
    }
    return fallback;
}

}  // namespace kit
