#include "kit/server/ServerRequest.h"

#include <array>

#include "kit/core/ZBConvertUtils.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBXXTEA.h"
#include "kit/server/ServerTexts.h"
#include "platform/crypto/Crypto.h"

namespace kit {

namespace t = servertexts;

void ServerRequest::AddBaseParameters(Fields& args, const CommonValues& v) {
    auto add = [&](const char* key, Fields value) {
        if (!args.contains(key)) args[key] = std::move(value);
    };
    add(t::kSdkVersionKey, ZBInnerStaticSting::KitVersion);
    add(t::kAppIdKey, v.appId);
    add(t::kOsKey, t::kOsValue);
    add(t::kPlatformKey, t::kOsValue);
    add(t::kChannelKey, t::kChannelValue);
    add(t::kStoreKey, t::kStoreValue);
    add(t::kSdkTypeKey, t::kSdkTypeValue);
    add(t::kAppVersionKey, v.appVersion);
    add(t::kVersionCodeKey, v.versionCode);
    add(t::kApiVersionKey, t::kApiVersionValue);
    add(t::kTokenKey, "");
    add(t::kDeviceIdKey, v.deviceId);
    add(t::kAdidKey, v.adjustId);
    add(t::kIdfaKey, "");
    add(t::kAppNameKey, v.productName);
    for (const char* key : {t::kIdfvKey, t::kOaidKey, t::kImeiKey, t::kAndroidIdKey, t::kMacKey, t::kUserAgentKey})
        add(key, "");
    add(t::kUuidKey, v.deviceId);
    add(t::kUserIdKey, "");
    add(t::kOpenIdKey, "");
    add(t::kAdjustAdidKey, v.adjustId);
    add(t::kGaidKey, "");
    add(t::kNetworkKey, v.network);
    add(t::kCampaignKey, v.campaign);
    add(t::kAdgroupKey, v.adgroup);
    add(t::kCreativeKey, v.creative);
    add(t::kClickLabelKey, v.clickLabel);
    for (const char* key : {t::kCountryKey, t::kLanguageKey, t::kTimezoneKey, t::kModelKey, t::kOsVersionKey})
        add(key, "");
    add(t::kIsTestKey, 0);
    add(t::kTdDistinctIdKey, v.tdDistinctId);
    add(t::kExtKey, "");
    add(t::kTimestampKey, std::to_string(v.now));
}

std::string ServerRequest::TextForm(const Fields& args, const char* key) {
    const auto it = args.find(key);
    if (it == args.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    return it->dump(-1, ' ', false, Fields::error_handler_t::replace);
}

std::string ServerRequest::SigningText(const Fields& args, std::string_view signKey) {
    const std::array<std::string, 9> values = {
        std::string(signKey),           TextForm(args, t::kOsKey),         TextForm(args, t::kAppIdKey),
        TextForm(args, t::kChannelKey), TextForm(args, t::kAppVersionKey), TextForm(args, t::kVersionCodeKey),
        TextForm(args, t::kApiVersionKey), TextForm(args, t::kTokenKey),   TextForm(args, t::kTimestampKey)};
    // Placeholders are filled from the format alone, so a value holding "{3}" stays as it is.
    const std::string_view format = t::kSignFormat;
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' &&
            format[i + 1] <= '8') {
            out += values[static_cast<std::size_t>(format[i + 1] - '0')];
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

void ServerRequest::EncryptionParameters(Fields& args, std::string_view signKey) {
    args[t::kSignKey] = GetMD5Hash(SigningText(args, signKey));
}

std::string ServerRequest::ConvertDictionaryToJson(const Fields& args) {
    return args.dump(-1, ' ', false, Fields::error_handler_t::replace);
}

std::string ServerRequest::AsciiOf(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // One '?' per character: skip a whole well-formed sequence, else one byte.
        std::size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 1;
        if (length > 1) {
            if (i + length > s.size()) length = 1;
            for (std::size_t k = 1; k < length; ++k)
                if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) length = 1;
        }
        out += '?';
        i += length;
    }
    return out;
}

std::string ServerRequest::GetMD5Hash(std::string_view input) { return platform::Crypto::Md5Hex(AsciiOf(input)); }

std::string ServerRequest::EncryptRequestBody(std::string_view requestBody, std::string_view cipherKey) {
    return ZBConvertUtils::BytesToHexString(ZBXXTEA::Encrypt(requestBody, cipherKey), false);
}

void ServerRequest::Set(Headers& headers, const std::string& name, std::string value) {
    for (auto& [key, old] : headers)
        if (key == name) {
            old = std::move(value);
            return;
        }
    headers.emplace_back(name, std::move(value));
}

void ServerRequest::SetIfAbsent(Headers& headers, const std::string& name, std::string value) {
    for (const auto& [key, old] : headers)
        if (key == name) return;
    headers.emplace_back(name, std::move(value));
}

std::string ServerRequest::CheckHeaders(const Headers& headers) {
    for (const auto& [name, value] : headers)
        if (name.empty() || name.find_first_of("\r\n:") != std::string::npos ||
            value.find_first_of("\r\n") != std::string::npos) {
            // Named with its breaks shown, never as they are: the error goes to logs.
            std::string shown;
            for (char c : name.substr(0, 64))
                shown += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
            return t::kBadHeader + (shown.empty() ? std::string("(empty name)") : shown);
        }
    return {};
}

ServerRequest::Prepared ServerRequest::Build(std::string_view path, Fields args, Headers headers,
                                             const ZBServerSettings& settings, const CommonValues& values,
                                             std::string_view platformName) {
    Prepared out;
    if (args.is_null()) args = Fields::object();
    if (!args.is_object()) {
        out.error = "refused: the request's fields are not a dictionary";
        return out;
    }
    if (std::string why = settings.Check(); !why.empty()) {
        out.error = why;
        return out;
    }
    if (path.find_first_of("\r\n") != std::string_view::npos) {
        out.error = "refused: the request's path holds a line break";
        return out;
    }
    AddBaseParameters(args, values);
    EncryptionParameters(args, settings.signKey);
    out.json = ConvertDictionaryToJson(args);
    out.url = settings.baseUrl + std::string(path);
    if (const std::size_t bytes = PayloadHeaderBytes(out.json.size()); bytes > kMaxPayloadHeaderBytes) {
        out.error = t::kPayloadTooLarge + std::to_string(bytes) + " bytes, past the limit of " +
                    std::to_string(kMaxPayloadHeaderBytes) + " bytes (256 KiB)";
        return out;
    }
    const std::string payload = EncryptRequestBody(out.json, settings.cipherKey);
    if (payload.empty()) {
        out.body = out.json;
    } else {
        Set(headers, t::kPayloadHeader, payload);
        Set(headers, t::kEncryptedHeader, t::kEncryptedValue);
    }
    SetIfAbsent(headers, t::kClientHeader, t::kClientValue);
    if (!platformName.empty()) SetIfAbsent(headers, t::kPlatformHeader, std::string(platformName));
    out.headers = std::move(headers);
    out.error = CheckHeaders(out.headers);
    return out;
}

}  // namespace kit
