#pragma once

// The backend protocol's fixed texts, each chosen once and named by its role.
// The backend reads the same names: change one only together with it.

namespace kit::servertexts {

// Common fields, in the order they are added (the number is the field's place).
inline constexpr const char* kSdkVersionKey = "sdk_version";      // 1: the kit's version
inline constexpr const char* kAppIdKey = "ss_app_id";             // 2: the configuration's backend app id (signed 2)
inline constexpr const char* kOsKey = "os";                       // 3: kOsValue (signed 1)
inline constexpr const char* kPlatformKey = "platform";           // 4: kOsValue again
inline constexpr const char* kChannelKey = "channel";             // 5: kChannelValue (signed 3)
inline constexpr const char* kStoreKey = "store";                 // 6: kStoreValue
inline constexpr const char* kSdkTypeKey = "sdk_type";            // 7: kSdkTypeValue
inline constexpr const char* kAppVersionKey = "app_version";      // 8: the app's version (signed 4)
inline constexpr const char* kVersionCodeKey = "version_code";    // 9: the version code (signed 5)
inline constexpr const char* kApiVersionKey = "api_version";      // 10: kApiVersionValue (signed 6)
inline constexpr const char* kTokenKey = "token";                 // 11: empty (signed 7)
inline constexpr const char* kDeviceIdKey = "device_id";          // 12: the stored device id
inline constexpr const char* kAdidKey = "adid";                   // 13: the attribution device id
inline constexpr const char* kIdfaKey = "idfa";                   // 14
inline constexpr const char* kAppNameKey = "app_name";            // 15: the app's product name
inline constexpr const char* kIdfvKey = "idfv";                   // 16-21
inline constexpr const char* kOaidKey = "oaid";
inline constexpr const char* kImeiKey = "imei";
inline constexpr const char* kAndroidIdKey = "android_id";
inline constexpr const char* kMacKey = "mac";
inline constexpr const char* kUserAgentKey = "ua";
inline constexpr const char* kUuidKey = "uuid";                   // 22: the stored device id
inline constexpr const char* kUserIdKey = "user_id";              // 23, 24
inline constexpr const char* kOpenIdKey = "open_id";
inline constexpr const char* kAdjustAdidKey = "adjust_adid";      // 25: the attribution device id
inline constexpr const char* kGaidKey = "gaid";                   // 26
inline constexpr const char* kNetworkKey = "network";             // 27-31: the stored attribution
inline constexpr const char* kCampaignKey = "campaign";
inline constexpr const char* kAdgroupKey = "adgroup";
inline constexpr const char* kCreativeKey = "creative";
inline constexpr const char* kClickLabelKey = "click_label";
inline constexpr const char* kCountryKey = "country";             // 32-36
inline constexpr const char* kLanguageKey = "language";
inline constexpr const char* kTimezoneKey = "timezone";
inline constexpr const char* kModelKey = "model";
inline constexpr const char* kOsVersionKey = "os_version";
inline constexpr const char* kIsTestKey = "is_test";              // 37: the integer 0
inline constexpr const char* kTdDistinctIdKey = "td_distinct_id"; // 38: the ThinkingData distinct id
inline constexpr const char* kExtKey = "ext";                     // 39
inline constexpr const char* kTimestampKey = "ts";                // 40: Unix seconds as text (signed 8)
inline constexpr const char* kSignKey = "sign";                   // the signature, always ours

inline constexpr const char* kOsValue = "android";
inline constexpr const char* kChannelValue = "google_play";
inline constexpr const char* kStoreValue = "google";
inline constexpr const char* kSdkTypeValue = "cpp";
inline constexpr const char* kApiVersionValue = "1";

// The signing text: {0} the signing key, {1}-{8} the signed fields in their places.
inline constexpr const char* kSignFormat = "{0}&{1}&{2}&{3}&{4}&{5}&{6}&{7}&{8}";

// Headers.
inline constexpr const char* kPayloadHeader = "X-Zb-Payload";
inline constexpr const char* kEncryptedHeader = "X-Zb-Encrypted";
inline constexpr const char* kEncryptedValue = "true";
inline constexpr const char* kClientHeader = "X-Zb-Client";
inline constexpr const char* kClientValue = "zbsdk";
inline constexpr const char* kPlatformHeader = "X-Zb-Platform";
inline constexpr const char* kPlatformAndroid = "Android";
inline constexpr const char* kPlatformIPhone = "IPhonePlayer";
inline constexpr const char* kContentTypeHeader = "Content-Type";
inline constexpr const char* kContentType = "application/json";

// The answer record.
inline constexpr const char* kCodeField = "code";
inline constexpr const char* kMsgField = "msg";
inline constexpr const char* kDataField = "data";
inline constexpr const char* kTsField = "ts";

// The sensitive-word request: its path, its fields and its answer's fields.
inline constexpr const char* kSensitivePath = "/sensitive/check";
inline constexpr const char* kSensitiveTextKey = "text";
inline constexpr const char* kSensitiveTypeKey = "type";
inline constexpr const char* kSensitiveAppTypeKey = "app_type";
inline constexpr const char* kHasSensitiveField = "has_sensitive";
inline constexpr const char* kContentField = "content";

// Header descriptions for logs (GetHeadersAsString).
inline constexpr const char* kNoHeaders = "(no headers)";
inline constexpr const char* kHeaderOpen = "[";
inline constexpr const char* kHeaderSeparator = ": ";
inline constexpr const char* kHeaderClose = "] ";

// Failure texts.
inline constexpr const char* kTransportFailed = "request failed: ";  // + the result's name, when curl gave no text
inline constexpr const char* kNotHex = "the answer is not hexadecimal text";
inline constexpr const char* kBadLength = "the answer does not decipher (bad length word)";
inline constexpr const char* kNotJson = "the answer is not JSON: ";
inline constexpr const char* kWrongShape = "the answer is not a response record: ";
inline constexpr const char* kBadHeader = "refused: a header name or value holds a line break or is empty: ";
inline constexpr const char* kPayloadTooLarge = "refused: the request's payload header would be ";  // + its size and the limit
inline constexpr const char* kBadBaseUrl = "refused: the backend address is not an http(s) address on one line";

// Settings file: beside the kit's configuration files, JSON with these keys.
inline constexpr const char* kSettingsFile = "zb_server.json";
inline constexpr const char* kSettingsBaseUrl = "baseUrl";
inline constexpr const char* kSettingsSignKey = "signKey";
inline constexpr const char* kSettingsCipherKey = "cipherKey";

}  // namespace kit::servertexts
