#include "tools/kitserver/KitServer.h"

#include <optional>
#include <strings.h>

#include "tools/kitserver/RequestCheck.h"
#include "tools/kitserver/WireCipher.h"

namespace kitserver {

namespace {

using Json = nlohmann::ordered_json;

std::optional<std::string> Find(const KitServer::Headers& headers, const std::string& name) {
    for (const auto& [k, v] : headers)
        if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
    return std::nullopt;
}

// Long texts shortened so one large request does not flood the log. The
// fields' keys are already distinct: appended, not looked up from the front
// one by one (quadratic in a payload of many members).
Json ForLog(const Json& fields) {
    constexpr std::size_t kLongest = 512;
    Json out = Json::object();
    if (!fields.is_object()) return out;
    auto& members = out.get_ref<Json::object_t&>();
    members.reserve(fields.size());
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const Json& v = it.value();
        if (v.is_string() && v.get_ref<const std::string&>().size() > kLongest)
            members.emplace_back(it.key(), v.get_ref<const std::string&>().substr(0, 64) + "... (" +
                                               std::to_string(v.get_ref<const std::string&>().size()) + " characters)");
        else
            members.emplace_back(it.key(), v);
    }
    return out;
}

}  // namespace

KitServer::KitServer(KitServerSettings settings, CannedAnswers answers, SensitiveWords words)
    : settings_(std::move(settings)), answers_(std::move(answers)), words_(std::move(words)) {}

KitReply KitServer::Handle(const std::string& path, const Headers& headers, std::int64_t now) const {
    KitReply reply;
    const auto payload = Find(headers, settings_.payloadHeader);
    const RequestCheck check = RequestCheck::Check(payload, Find(headers, settings_.encryptedHeader), settings_);

    Json logHeaders = Json::object();
    for (const auto& [k, v] : headers) {
        if (strcasecmp(k.c_str(), settings_.payloadHeader.c_str()) == 0)
            logHeaders[k] = std::to_string(v.size()) + " characters";
        else
            logHeaders[k] = v;
    }
    reply.log["path"] = path;
    reply.log["headers"] = std::move(logHeaders);
    reply.log["fields"] = ForLog(check.fields);
    reply.log["accepted"] = check.accepted;

    auto record = [&](int code, const std::string& msg, const Json& data) {
        return WireCipher::ToHex(WireCipher::Encrypt(CannedAnswers::RecordJson(code, msg, data, now), settings_.cipherKey));
    };
    if (!check.accepted) {
        reply.body = record(check.code, check.reason, Json::object());
        reply.log["code"] = check.code;
        reply.log["reason"] = check.reason;
        return reply;
    }
    if (path == settings_.sensitivePath) {
        auto text = check.fields.find(settings_.sensitiveTextField);
        if (text == check.fields.end() || !text->is_string()) {
            std::string why = "no \"" + settings_.sensitiveTextField + "\" text to check";
            reply.body = record(RequestCheck::BadPayload, why, Json::object());
            reply.log["code"] = RequestCheck::BadPayload;
            reply.log["reason"] = why;
            return reply;
        }
        Json data = Json::object();
        data["has_sensitive"] = words_.Holds(text->get<std::string>());
        data["content"] = *text;
        reply.body = record(0, "", data);
        reply.log["code"] = 0;
        reply.log["data"] = data;
        return reply;
    }
    const CannedAnswer& canned = answers_.For(path);
    reply.status = canned.status;
    reply.delaySeconds = canned.delaySeconds;
    reply.body = CannedAnswers::Body(canned, settings_.cipherKey, now);
    reply.log["status"] = canned.status;
    if (canned.kind == CannedAnswer::Kind::Record) {
        reply.log["code"] = canned.code;
        reply.log["data"] = canned.data;
    }
    if (canned.delaySeconds > 0) reply.log["delay"] = canned.delaySeconds;
    return reply;
}

}  // namespace kitserver
