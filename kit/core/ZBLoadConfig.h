#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/core/PlayerPrefPair.h"
#include "kit/core/ZBProperties.h"

namespace kit {

/// Reads the kit's two configuration files and applies them.
///
/// Read path: both files live in <assets>/<ConfigSubPath>/, where <assets> is
/// the app's read-only assets folder. Each is named by the MD5 hex of a name
/// prefix + the bundle id and holds Base64 of XXTEA, keyed by the MD5 hex of a
/// key prefix + the bundle id (ConfigFileName, CipherKey). The app file (kind
/// 0, sdkConfigFile false) is applied first, then the kit file (kind 1), so
/// the kit file's value wins for a key in both.
///
/// A missing or empty file gives no pairs. A file too large, not Base64, or
/// failing the cipher's checks gives no pairs and an engine log line; the
/// other file still applies. Main thread only (applying writes the debug menu).
///
/// The facade's creation calls LoadSDKConfig(bundleId, assetsFolder); tools
/// call the reading functions, which touch neither the engine nor the fields.
class ZBLoadConfig {
public:
    ZBLoadConfig() = delete;

    /// Folder of the files below the assets folder.
    static constexpr const char* ConfigSubPath = "zbsdk";
    /// Name prefixes (app, kit) and key prefixes (app, kit).
    static constexpr const char* AppFileNamePrefix = "zb_app_config_";
    static constexpr const char* KitFileNamePrefix = "zb_sdk_config_";
    static constexpr const char* AppKeyPrefix = "zb_app_key_";
    static constexpr const char* KitKeyPrefix = "zb_sdk_key_";
    /// Between the TopOn app id and key in the TopOn value.
    static constexpr const char* TopOnSeparator = "|";
    /// Larger files are refused unread.
    static constexpr std::size_t kMaxFileBytes = 8u << 20;

    /// A recognised key (matched ignoring case) and the field it fills.
    struct RecognisedKey {
        const char* key;
        const char* field;  // for the TopOn key: "TopOnAppId, TopOnAppKey"
    };
    static const std::vector<RecognisedKey>& RecognisedKeys();
    /// The field(s) a key fills, or nullopt for a key that fills none.
    static std::optional<std::string> FieldFor(std::string_view key);

    static std::string ConfigDirectory(const std::string& assetsFolder);
    /// The file name (no extension) of kind 0 or 1 for a bundle id.
    static std::string ConfigFileName(bool sdkConfigFile, std::string_view bundleId);
    static std::string CipherKey(bool sdkConfigFile, std::string_view bundleId);

    /// Base64 (padded with '=' to a multiple of 4 first), then XXTEA under the
    /// file's key. Nothing, with the reason in *error, when either step fails.
    static std::optional<std::string> DecryptFileBody(std::string_view fileBody, bool sdkConfigFile,
                                                      std::string_view bundleId, std::string* error = nullptr);
    /// The inverse: what a file of this kind holds for `plain`.
    static std::string EncryptFileBody(std::string_view plain, bool sdkConfigFile, std::string_view bundleId);

    /// The whole file, "" for a missing one; nothing, logged with the path and
    /// why, when it is too large, not a file, or cannot be read (a link loop,
    /// no permission).
    static std::optional<std::string> ReadConfigFile(const std::string& path);
    /// ReadConfigFile then DecryptFileBody: the plain text, "" when the file is
    /// missing or empty, nothing (logged with the reason) when it cannot be used.
    static std::optional<std::string> ReadPlainText(const std::string& path, bool sdkConfigFile,
                                                    const std::string& bundleId);

    /// Reads both files and applies them (the facade's creation).
    static void LoadSDKConfig(const std::string& bundleId, const std::string& assetsFolder);
    static std::vector<PlayerPrefPair> ParseAndroidConfig(const std::string& bundleId, const std::string& assetsFolder);
    static std::vector<PlayerPrefPair> ParseAndroidSDKConfig(const std::string& bundleId, const std::string& assetsFolder);
    /// The property-list route; present, not part of the start-up.
    static std::vector<PlayerPrefPair> ParseiOSConfig(const std::string& bundleId, const std::string& assetsFolder);
    static std::vector<PlayerPrefPair> ParseiOSSDKConfig(const std::string& bundleId, const std::string& assetsFolder);

    /// Applies pairs: an engine log line each, the debug menu's dictionary of
    /// the kind, and the fields of ZBStaticParams for recognised keys.
    static void ParseConfigsInner(const std::vector<PlayerPrefPair>& configs, bool sdkConfigFile);

    /// The app configuration's value under `key` (exact case), or "". Reads
    /// the file again and changes nothing.
    static std::string GetConfigByKey(std::string_view key, const std::string& bundle, const std::string& assetsFolder);

    /// The bundle id of an iOS app: the CFBundleIdentifier of the last Info.plist
    /// under `dataFolder` inside a ".app" folder; `fallback` when none has one.
    static std::string GetiOSBundleID(const std::string& dataFolder, const std::string& fallback);
};

}  // namespace kit
