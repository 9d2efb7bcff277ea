#include "tools/kitserver/KitServerSettings.h"

#include "tools/kitserver/JsonFile.h"

namespace kitserver {

namespace {

bool ReadText(const nlohmann::ordered_json& doc, const char* name, std::string& out, std::string* error) {
    auto it = doc.find(name);
    if (it == doc.end()) return true;
    if (!it->is_string()) {
        *error = std::string("\"") + name + "\" must be a text";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// A header name or value with CR or LF could smuggle headers into an answer's
// log or, for names, match nothing a client can send.
bool PlainHeaderText(const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; }

}  // namespace

std::optional<KitServerSettings> KitServerSettings::FromJson(const nlohmann::ordered_json& doc, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    if (!doc.is_object()) {
        *error = "settings must be a JSON object";
        return std::nullopt;
    }
    // "baseUrl": the kit's own settings file serves as it stands.
    static const char* const known[] = {"signKey",        "cipherKey",     "baseUrl",
                                        "payloadHeader",  "encryptedHeader", "signatureField",
                                        "signedFields",   "signingFormat", "signatureUpperCase",
                                        "sensitivePath",  "sensitiveTextField"};
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        bool found = false;
        for (const char* k : known) found = found || it.key() == k;
        if (!found) {
            *error = "unknown setting \"" + it.key() + "\"";
            return std::nullopt;
        }
    }
    KitServerSettings s;
    if (!ReadText(doc, "signKey", s.signingKey, error) || !ReadText(doc, "cipherKey", s.cipherKey, error) ||
        !ReadText(doc, "payloadHeader", s.payloadHeader, error) ||
        !ReadText(doc, "encryptedHeader", s.encryptedHeader, error) ||
        !ReadText(doc, "signatureField", s.signatureField, error) ||
        !ReadText(doc, "signingFormat", s.signingFormat, error) ||
        !ReadText(doc, "sensitivePath", s.sensitivePath, error) ||
        !ReadText(doc, "sensitiveTextField", s.sensitiveTextField, error))
        return std::nullopt;
    if (auto it = doc.find("signatureUpperCase"); it != doc.end()) {
        if (!it->is_boolean()) {
            *error = "\"signatureUpperCase\" must be true or false";
            return std::nullopt;
        }
        s.signatureUpperCase = it->get<bool>();
    }
    if (auto it = doc.find("signedFields"); it != doc.end()) {
        if (!it->is_array() || it->size() != s.signedFields.size()) {
            *error = "\"signedFields\" must be a list of 8 field keys";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < s.signedFields.size(); ++i) {
            if (!(*it)[i].is_string()) {
                *error = "\"signedFields\" must hold texts";
                return std::nullopt;
            }
            s.signedFields[i] = (*it)[i].get<std::string>();
        }
    }
    if (s.cipherKey.empty() || s.signingKey.empty()) {
        *error = "the signing key and the cipher key must not be empty";
        return std::nullopt;
    }
    if (s.payloadHeader.empty() || s.encryptedHeader.empty() || !PlainHeaderText(s.payloadHeader) ||
        !PlainHeaderText(s.encryptedHeader)) {
        *error = "header names must be non-empty and hold no CR or LF";
        return std::nullopt;
    }
    if (s.sensitivePath.empty() || s.sensitivePath[0] != '/') {
        *error = "\"sensitivePath\" must start with '/'";
        return std::nullopt;
    }
    return s;
}

std::optional<KitServerSettings> KitServerSettings::FromFile(const std::string& path, std::string* error) {
    std::string ignored;
    if (!error) error = &ignored;
    auto doc = ReadJsonFile(path, error);
    if (!doc) return std::nullopt;
    auto s = FromJson(*doc, error);
    if (!s) *error = path + ": " + *error;
    return s;
}

}  // namespace kitserver
