#include "tools/kitserver/CannedAnswers.h"

#include <cmath>
#include <limits>

#include "tools/kitserver/JsonFile.h"
#include "tools/kitserver/WireCipher.h"

namespace kitserver {

namespace {

using Json = nlohmann::ordered_json;

std::optional<CannedAnswer> ReadAnswer(const Json& e, std::string* error) {
    if (!e.is_object()) {
        *error = "must be an object";
        return std::nullopt;
    }
    CannedAnswer a;
    int bodies = 0;
    for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& k = it.key();
        const Json& v = it.value();
        if (k == "code" || k == "status" || k == "ts") {
            if (!v.is_number_integer() || v.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                v.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
                *error = "\"" + k + "\" must be a 32-bit integer";
                return std::nullopt;
            }
            auto n = v.get<std::int32_t>();
            if (k == "code") a.code = n;
            if (k == "ts") a.ts = n;
            if (k == "status") {
                if (n < 200 || n > 599) {
                    *error = "\"status\" must be an HTTP status from 200 to 599";
                    return std::nullopt;
                }
                a.status = n;
            }
        } else if (k == "msg") {
            if (!v.is_string()) {
                *error = "\"msg\" must be a text";
                return std::nullopt;
            }
            a.msg = v.get<std::string>();
        } else if (k == "data") {
            a.data = v;
        } else if (k == "delay") {
            if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 ||
                v.get<double>() > CannedAnswers::MaxDelaySeconds) {
                *error = "\"delay\" must be seconds from 0 to 3600";
                return std::nullopt;
            }
            a.delaySeconds = v.get<double>();
        } else if (k == "upper") {
            if (!v.is_boolean()) {
                *error = "\"upper\" must be true or false";
                return std::nullopt;
            }
            a.upperCase = v.get<bool>();
        } else if (k == "record") {
            ++bodies;
            a.kind = CannedAnswer::Kind::AsIs;
            a.record = v;
        } else if (k == "text" || k == "body") {
            ++bodies;
            if (!v.is_string()) {
                *error = "\"" + k + "\" must be a text";
                return std::nullopt;
            }
            a.kind = k == "text" ? CannedAnswer::Kind::Text : CannedAnswer::Kind::Raw;
            a.text = v.get<std::string>();
        } else if (k == "bad") {
            ++bodies;
            std::string s = v.is_string() ? v.get<std::string>() : "";
            if (s == "odd-length") {
                a.kind = CannedAnswer::Kind::OddLength;
            } else if (s == "bad-length") {
                a.kind = CannedAnswer::Kind::BadLength;
            } else if (s == "not-hex") {
                a.kind = CannedAnswer::Kind::Raw;
                a.text = "this answer is not hex";
            } else if (s == "not-json") {
                a.kind = CannedAnswer::Kind::Text;
                a.text = "this answer is not JSON";
            } else {
                *error = "\"bad\" must be \"odd-length\", \"bad-length\", \"not-hex\" or \"not-json\"";
                return std::nullopt;
            }
        } else {
            *error = "unknown member \"" + k + "\"";
            return std::nullopt;
        }
    }
    if (bodies > 1) {
        *error = "at most one of \"record\", \"text\", \"body\" and \"bad\"";
        return std::nullopt;
    }
    return a;
}

}  // namespace

std::optional<CannedAnswers> CannedAnswers::FromJson(const Json& doc, const std::string& sensitivePath,
                                                     std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    if (!doc.is_object()) {
        *error = "the answers must be a JSON object of path to answer";
        return std::nullopt;
    }
    CannedAnswers out;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& path = it.key();
        if (path.empty() || path[0] != '/') {
            *error = "path \"" + path + "\" must start with '/'";
            return std::nullopt;
        }
        if (path == sensitivePath) {
            *error = "path \"" + path + "\" is the sensitive-word path, answered from the word list";
            return std::nullopt;
        }
        auto a = ReadAnswer(it.value(), error);
        if (!a) {
            *error = "path \"" + path + "\": " + *error;
            return std::nullopt;
        }
        out.byPath_[path] = std::move(*a);
    }
    return out;
}

std::optional<CannedAnswers> CannedAnswers::FromFile(const std::string& path, const std::string& sensitivePath,
                                                     std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    auto doc = ReadJsonFile(path, error);
    if (!doc) return std::nullopt;
    auto a = FromJson(*doc, sensitivePath, error);
    if (!a) *error = path + ": " + *error;
    return a;
}

const CannedAnswer& CannedAnswers::For(const std::string& path) const {
    auto it = byPath_.find(path);
    return it == byPath_.end() ? default_ : it->second;
}

std::string CannedAnswers::RecordJson(int code, const std::string& msg, const Json& data, std::int64_t ts) {
    Json r = Json::object();
    r["code"] = code;
    r["msg"] = msg;
    r["data"] = data;
    r["ts"] = static_cast<std::int32_t>(ts);
    return r.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string CannedAnswers::Body(const CannedAnswer& a, const std::string& cipherKey, std::int64_t now) {
    auto hex = [&](const std::string& plain) { return WireCipher::ToHex(WireCipher::Encrypt(plain, cipherKey), a.upperCase); };
    const std::int64_t ts = a.ts ? *a.ts : now;
    switch (a.kind) {
    case CannedAnswer::Kind::Record:
        return hex(RecordJson(a.code, a.msg, a.data, ts));
    case CannedAnswer::Kind::AsIs:
        return hex(a.record.dump(-1, ' ', false, Json::error_handler_t::replace));
    case CannedAnswer::Kind::Text:
        return hex(a.text);
    case CannedAnswer::Kind::Raw:
        return a.text;
    case CannedAnswer::Kind::OddLength: {
        // Walk the time stamp until the hex starts with '0': about one in 16 does.
        for (std::int64_t t = ts; t < ts + 100000; ++t) {
            std::string h = hex(RecordJson(a.code, a.msg, a.data, t));
            if (h[0] == '0') return h.substr(1);
        }
        return hex(RecordJson(a.code, a.msg, a.data, ts)).substr(1);
    }
    case CannedAnswer::Kind::BadLength: {
        std::string plain = RecordJson(a.code, a.msg, a.data, ts);
        // More bytes than the words before the length word hold.
        auto tooLong = static_cast<std::uint32_t>(plain.size() + 8);
        return WireCipher::ToHex(WireCipher::EncryptWithLengthWord(plain, tooLong, cipherKey), a.upperCase);
    }
    }
    return {};
}

}  // namespace kitserver
