/*
 * Builds, signs and sends the backend requests and turns what comes back into log lines and
 * records. The Post template in the header drives it: Prepare fills in and checks the request,
 * Send hands it to the request handler, and the Log functions report the stages of the answer. The
 * steps share one process-wide settings record, read at the moment of use, so it has to be loaded
 * before the first request; OnInstanceCreate does that and also routes sensitive-word checks
 * through this client.
 */
#include "kit/server/ZBServer.h"

#include <filesystem>

#include "kit/analytics/AnalyticsTexts.h"
#include "kit/core/ZBDebugger.h"
#include "kit/core/ZBEasySaveManager.h"
#include "kit/core/ZBInnerStaticSting.h"
#include "kit/core/ZBLoadConfig.h"
#include "kit/core/ZBSensitive.h"
#include "kit/core/ZBStaticParams.h"
#include "kit/core/ZBTimeTools.h"
#include "kit/core/ZBTools.h"
#include "kit/server/ServerTexts.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/services/Services.h"

namespace kit {

namespace t = servertexts;

// The record is built with the defaults on first use, so it can be read before any file is loaded.
// Post reads the cipher key again when the answer arrives, so a change made in between applies to
// answers still on their way.
ZBServerSettings& ZBServer::Settings() {
    static ZBServerSettings settings;
    return settings;
}

std::string ZBServer::SettingsPath() {
    return (std::filesystem::path(ZBLoadConfig::ConfigDirectory(platform::Application::streamingAssetsPath())) /
            t::kSettingsFile)
        .string();
}

// The record is replaced as a whole and only after a good read. A key left out of the file
// therefore goes back to its default instead of keeping what an earlier load had set.
bool ZBServer::LoadSettings(const std::string& path) {
    std::string why;
    auto read = ZBServerSettings::Read(path, &why);
    if (!read) {
        // The reason names the file and the key, never a value.
        platform::Log::Error("kit backend settings not used (the defaults stay): " + why);
        return false;
    }
    Settings() = std::move(*read);
    return true;
}

void ZBServer::OnInstanceCreate() {
    const std::string path = SettingsPath();
    // With an error_code the existence test reports trouble as false instead of throwing. A
    // missing file is skipped here because Read would count it as an error and log it.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) LoadSettings(path);
    // The sensitive-word front asks the backend from now on.
    ZBSensitive::SetBackendCheck([](const std::string& text, int type, int appType,
                                    std::function<void(bool, const std::string&)> action) {
        Fields args = Fields::object();
        args[t::kSensitiveTextKey] = text;
        args[t::kSensitiveTypeKey] = type;
        args[t::kSensitiveAppTypeKey] = appType;
        // The instance is looked up at each check, so the registered function keeps no pointer to
        // this object.
        Instance()->CheckSensitiveWords(
            std::move(args), [text, action = std::move(action)](std::int32_t code, const std::string&,
                                                                const SensitiveDataInfo& data) {
                if (!action) return;
                // The first argument means "the text may pass", the opposite of has_sensitive. An
                // answer with has_sensitive true and content "a**" gives (false, "a**"); an empty
                // content gives the original text back.
                if (code == 0) return action(!data.has_sensitive, data.content.empty() ? text : data.content);
                // A check that failed counts as not passed, with the text unchanged.
                action(false, text);
            });
    });
}

void ZBServer::CheckSensitiveWords(Fields args, Callback<SensitiveDataInfo> callback) {
    Post<SensitiveDataInfo>(t::kSensitivePath, std::move(args), std::move(callback));
}

// Gathered anew for each request, so an id that becomes known after start is in the next request
// without any refresh step.
CommonValues ZBServer::CurrentValues() {
    CommonValues v;
    v.appId = ZBStaticParams::ServerAppId;
    v.appVersion = platform::Application::version();
    v.versionCode = ZBTools::GetVersionCode();
    v.productName = platform::Application::productName();
    v.deviceId = ZBTools::GetPrefsString(texts::kDeviceIdKey, "");
    v.adjustId = platform::Services::Attribution().GetAdid();
    ZBEasySaveManager* save = ZBEasySaveManager::Instance();
    v.network = save->LoadSimpleData(ZBInnerStaticSting::AdjustNetworkKey, "");
    v.campaign = save->LoadSimpleData(ZBInnerStaticSting::AdjustCampaignKey, "");
    v.adgroup = save->LoadSimpleData(ZBInnerStaticSting::AdjustAdgroupKey, "");
    v.creative = save->LoadSimpleData(ZBInnerStaticSting::AdjustCreativeKey, "");
    v.clickLabel = save->LoadSimpleData(ZBInnerStaticSting::AdjustClickLabelKey, "");
    v.tdDistinctId = platform::Services::ThinkingData().GetDistinctId();
    v.now = ZBTimeTools::GetCurrentTimestamp();
    return v;
}

std::string ZBServer::PlatformName() {
    // The kit's build is the Android one (desktop runs stand in for it).
    return t::kPlatformAndroid;
}

void ZBServer::AddBaseParameters(Fields& args) { ServerRequest::AddBaseParameters(args, CurrentValues()); }

void ZBServer::EncryptionParameters(Fields& args) { ServerRequest::EncryptionParameters(args, Settings().signKey); }

std::string ZBServer::ConvertDictionaryToJson(const Fields& args) { return ServerRequest::ConvertDictionaryToJson(args); }

std::string ZBServer::EncryptRequestBody(const std::string& requestBody) {
    std::string hex = ServerRequest::EncryptRequestBody(requestBody, Settings().cipherKey);
    ZBDebugger::LogDebug("backend request: " + requestBody + " enciphered: " + hex);
    return hex;
}

// Post does not come through here: DecodeAnswer calls the same ServerAnswer step without logging,
// and Post logs the outcome itself.
std::optional<std::string> ZBServer::DecryptResponseBody(const std::string& responseBody) {
    std::string json, why;
    if (!ServerAnswer::DecryptResponseBody(responseBody, Settings().cipherKey, &json, &why)) {
        ZBDebugger::LogError("backend answer: " + why + ": " + responseBody);
        return std::nullopt;
    }
    ZBDebugger::LogDebug("backend answer: " + responseBody + " deciphered: " + json);
    return json;
}

// A non-empty error in the result marks a refusal. Post then calls Refuse instead of Send, so the
// caller's callback still runs on a later frame.
ServerRequest::Prepared ZBServer::Prepare(const std::string& url, Fields args, Headers headers) {
    ServerRequest::Prepared prepared =
        ServerRequest::Build(url, std::move(args), std::move(headers), Settings(), CurrentValues(), PlatformName());
    if (!prepared.error.empty()) {
        ZBDebugger::LogError("backend request " + url + " not sent: " + prepared.error);
        return prepared;
    }
    ZBDebugger::LogDebug("backend request to " + prepared.url + ": " + prepared.json);
    ZBDebugger::LogDebug("backend request headers: " + ZBRequestHandler::GetHeadersAsString(prepared.headers));
    return prepared;
}

void ZBServer::Send(const ServerRequest::Prepared& prepared, ZBRequestHandler::Callback done) {
    ZBRequestHandler::Instance()->SendPostRequest(prepared.url, prepared.body, prepared.headers, std::move(done));
}

// This is the transport's code, 0 or -1. The code inside the answer record is known only after
// decoding and goes to LogDecoded.
void ZBServer::LogAnswer(std::int32_t code, const std::string& text) {
    ZBDebugger::LogDebug("backend transport answered " + std::to_string(code) + ": " + text);
}

void ZBServer::LogFailure(const std::string& why, const std::string& text) {
    ZBDebugger::LogError("backend answer cannot be read: " + why + ": " + text);
}

void ZBServer::LogDecoded(std::int32_t code, const std::string& data) {
    ZBDebugger::LogDebug("backend answer code " + std::to_string(code) + " data " + data);
}

void ZBServer::LogFinal(const std::string& text) { ZBDebugger::LogDebug("backend request done: " + text); }

// Starts from a cleared record, so an absent or null field keeps its default. Data that is not an
// object, or a field of the wrong type, throws; DecodeAnswer catches that and reports a wrong
// shape. 302 is the JSON library's own id for a type mismatch.
void from_json(const nlohmann::json& j, ZBServer::SensitiveDataInfo& info) {
    info = {};
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "the data is not an object", &j);
    if (auto it = j.find(servertexts::kHasSensitiveField); it != j.end() && !it->is_null())
        info.has_sensitive = it->get<bool>();
    if (auto it = j.find(servertexts::kContentField); it != j.end() && !it->is_null())
        info.content = it->get<std::string>();
}

// Post turns the decoded data back into JSON for its log line, so a type used with Post needs this
// direction as well as from_json.
void to_json(nlohmann::json& j, const ZBServer::SensitiveDataInfo& info) {
    j = {{servertexts::kHasSensitiveField, info.has_sensitive}, {servertexts::kContentField, info.content}};
}

}  // namespace kit
