#include "platform/services/HostStandIn.h"

#include <fstream>
#include <sstream>

#include "platform/crypto/Crypto.h"
#include "platform/engine/Application.h"
#include "platform/storage/PlayerPrefs.h"

namespace platform {

namespace {

std::optional<std::string> HexToBytes(const std::string& hex) {
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string clean;
    for (char c : hex) {
        if (c != ':' && c != ' ') clean.push_back(c);  // fingerprint-style separators are fine
    }
    if (clean.empty() || clean.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < clean.size(); i += 2) {
        const int hi = digit(clean[i]), lo = digit(clean[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    return bytes;
}

}  // namespace

std::optional<std::vector<std::string>> HostOptions::ParsePem(const std::string& text, std::string* error) {
    static const std::string kBegin = "-----BEGIN CERTIFICATE-----";
    static const std::string kEnd = "-----END CERTIFICATE-----";
    std::vector<std::string> certificates;
    std::size_t pos = 0;
    while ((pos = text.find(kBegin, pos)) != std::string::npos) {
        const std::size_t start = pos + kBegin.size();
        const std::size_t end = text.find(kEnd, start);
        if (end == std::string::npos) {
            if (error) *error = "a certificate block has no END line";
            return std::nullopt;
        }
        std::string body;
        for (char c : text.substr(start, end - start)) {
            if (c != '\n' && c != '\r' && c != ' ' && c != '\t') body.push_back(c);
        }
        std::string why;
        auto der = Crypto::Base64Decode(body, &why);
        if (!der || der->empty()) {
            if (error) *error = "certificate " + std::to_string(certificates.size() + 1) + " is not valid Base64: " + why;
            return std::nullopt;
        }
        certificates.push_back(std::move(*der));
        pos = end + kEnd.size();
    }
    if (certificates.empty()) {
        if (error) *error = "no certificate block";
        return std::nullopt;
    }
    return certificates;
}

std::optional<HostOptions> HostOptions::FromSettings(const ServiceSettings& settings, std::string* error) {
    HostOptions o;
    OptionReader r(HostStandIn::kClient, settings.Section(HostStandIn::kClient));
    r.Text("bundleId", o.bundleId);
    r.Integer("apiLevel", o.apiLevel, 1, 1000);
    r.Integer("playServicesStatus", o.playServicesStatus, -1000, 1000);
    r.Flag("notificationGranted", o.notificationGranted);
    r.Flag("h5Ready", o.h5Ready);
    r.Number("h5Revenue", o.h5Revenue);
    r.Flag("nativeReady", o.nativeReady);
    r.Failures(o.failures);
    const nlohmann::json& certs = r.Raw("certificates");
    if (!certs.is_null() && !certs.is_array()) r.Error("certificates", "expected a list of {\"hex\"} or {\"pem\"} entries");
    for (std::size_t i = 0; certs.is_array() && i < certs.size(); ++i) {
        const nlohmann::json& c = certs[i];
        const std::string where = "certificates[" + std::to_string(i) + "]";
        if (c.is_object() && c.size() == 1 && c.contains("hex") && c["hex"].is_string()) {
            auto bytes = HexToBytes(c["hex"].get<std::string>());
            if (bytes) o.certificates.push_back(std::move(*bytes));
            else r.Error(where, "\"hex\" must be an even number of hexadecimal digits");
        } else if (c.is_object() && c.size() == 1 && c.contains("pem") && c["pem"].is_string()) {
            const std::string path = settings.Resolve(c["pem"].get<std::string>());
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                r.Error(where, "cannot read the PEM file " + path);
                continue;
            }
            std::ostringstream text;
            text << in.rdbuf();
            std::string why;
            auto parsed = ParsePem(text.str(), &why);
            if (parsed) o.certificates.insert(o.certificates.end(), parsed->begin(), parsed->end());
            else r.Error(where, path + ": " + why);
        } else {
            r.Error(where, "expected {\"hex\": \"...\"} or {\"pem\": \"file\"}");
        }
    }
    if (!r.Finish(error)) return std::nullopt;
    return o;
}

HostStandIn::HostStandIn(HostOptions options, CallRecorder& recorder)
    : options_(std::move(options)), recorder_(recorder) {}

std::optional<std::string> HostStandIn::Enter(const char* call, nlohmann::json args) {
    recorder_.Record(kClient, call, std::move(args));
    return options_.failures.Take(call);
}

template <typename T>
ServiceResult<T> HostStandIn::Answer(const char* call, nlohmann::json args, T value) {
    if (auto failure = Enter(call, std::move(args))) return ServiceResult<T>::Fail(*failure);
    return ServiceResult<T>::Ok(std::move(value));
}

ServiceStatus HostStandIn::Done(const char* call, nlohmann::json args) {
    if (auto failure = Enter(call, std::move(args))) return ServiceStatus::Fail(*failure);
    return ServiceStatus::Ok();
}

ServiceResult<std::string> HostStandIn::GetBundleId() {
    return Answer<std::string>("GetBundleId", nlohmann::json::array(),
                               options_.bundleId.empty() ? Application::identifier() : options_.bundleId);
}

ServiceResult<std::string> HostStandIn::GetDeviceId() {
    if (auto failure = Enter("GetDeviceId", nlohmann::json::array())) return ServiceResult<std::string>::Fail(*failure);
    std::string id = PlayerPrefs::GetString(kDeviceIdKey);
    if (id.empty()) {
        id = Crypto::NewGuid();
        PlayerPrefs::SetString(kDeviceIdKey, id);
        PlayerPrefs::Save();
    }
    return ServiceResult<std::string>::Ok(id);
}

ServiceStatus HostStandIn::ShowToast(const std::string& message) { return Done("ShowToast", {message}); }
ServiceStatus HostStandIn::Shake(int kind, float intensity) { return Done("Shake", {kind, intensity}); }
ServiceStatus HostStandIn::NativeReview() { return Done("NativeReview", nlohmann::json::array()); }
ServiceResult<bool> HostStandIn::IsGrantedNotificationPermission() {
    return Answer("IsGrantedNotificationPermission", nlohmann::json::array(), options_.notificationGranted);
}
ServiceStatus HostStandIn::ReqNotificationPermission() {
    return Done("ReqNotificationPermission", nlohmann::json::array());
}
ServiceStatus HostStandIn::ShowLoadingView(int seconds) { return Done("ShowLoadingView", {seconds}); }
ServiceStatus HostStandIn::HideLoadingView() { return Done("HideLoadingView", nlohmann::json::array()); }
ServiceResult<bool> HostStandIn::H5AdsReady() { return Answer("H5AdsReady", nlohmann::json::array(), options_.h5Ready); }
ServiceResult<double> HostStandIn::GetCurrentAdRevenue() {
    return Answer("GetCurrentAdRevenue", nlohmann::json::array(), options_.h5Revenue);
}
ServiceStatus HostStandIn::ShowH5Ads(int adType) { return Done("ShowH5Ads", {adType}); }
ServiceStatus HostStandIn::LoadNative(const std::string& unitId) { return Done("LoadNative", {unitId}); }
ServiceStatus HostStandIn::RemoveNative() { return Done("RemoveNative", nlohmann::json::array()); }
ServiceResult<bool> HostStandIn::IsNativeAdReady() {
    return Answer("IsNativeAdReady", nlohmann::json::array(), options_.nativeReady);
}
ServiceStatus HostStandIn::ShowNative(const ScreenRect& slot, const std::string& camera, const std::string& adPosition) {
    return Done("ShowNative", {nlohmann::json::array({slot.x, slot.y, slot.width, slot.height}), camera, adPosition});
}
ServiceStatus HostStandIn::ShowDebugMenu(const std::string& basic, const std::string& online, const std::string& app,
                                         const std::string& kit) {
    return Done("ShowDebugMenu", {basic, online, app, kit});
}
ServiceResult<int> HostStandIn::GetPlatformApiLevel() {
    return Answer("GetPlatformApiLevel", nlohmann::json::array(), options_.apiLevel);
}
ServiceResult<std::vector<std::string>> HostStandIn::GetSigningCertificates(const std::string& packageName,
                                                                            bool signingInfo) {
    if (auto failure = Enter("GetSigningCertificates", {packageName, signingInfo})) {
        return ServiceResult<std::vector<std::string>>::Fail(*failure);
    }
    const std::string installed = options_.bundleId.empty() ? Application::identifier() : options_.bundleId;
    if (packageName != installed) return ServiceResult<std::vector<std::string>>::Fail("package not found: " + packageName);
    return ServiceResult<std::vector<std::string>>::Ok(options_.certificates);
}
ServiceResult<int> HostStandIn::GetPlayServicesStatus(int minVersion) {
    return Answer("GetPlayServicesStatus", {minVersion}, options_.playServicesStatus);
}

}  // namespace platform
