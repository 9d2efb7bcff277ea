#include "kit/server/ServerAnswer.h"

#include <stdexcept>

#include "kit/core/ZBConvertUtils.h"
#include "kit/core/ZBXXTEA.h"
#include "kit/server/ServerTexts.h"
#include "platform/core/BoundedJson.h"

namespace kit {

namespace t = servertexts;

bool ServerAnswer::DecryptResponseBody(std::string_view body, std::string_view cipherKey, std::string* json,
                                       std::string* error) {
    std::string bytes;
    try {
        bytes = ZBConvertUtils::HexStringToBytes(body);
    } catch (const std::invalid_argument&) {
        if (error) *error = t::kNotHex;
        return false;
    }
    auto plain = ZBXXTEA::Decrypt(bytes, cipherKey);
    if (!plain) {
        if (error) *error = t::kBadLength;
        return false;
    }
    if (json) *json = std::move(*plain);
    return true;
}

bool ServerAnswer::ReadRecord(std::string_view json, AnswerRecord* record, std::string* error) {
    std::string why;
    auto doc = platform::ParseBoundedJson(json, &why);
    if (!doc) {
        if (error) *error = t::kNotJson + why;
        return false;
    }
    auto shape = [&](const char* what) {
        if (error) *error = std::string(t::kWrongShape) + what;
        return false;
    };
    if (!doc->is_object()) return shape("not an object");
    AnswerRecord out;
    if (auto it = doc->find(t::kCodeField); it != doc->end() && !it->is_null()) {
        auto code = platform::JsonInteger<std::int32_t>(*it);
        if (!code) return shape("the code is not a 32-bit integer");
        out.code = *code;
    }
    if (auto it = doc->find(t::kTsField); it != doc->end() && !it->is_null()) {
        auto ts = platform::JsonInteger<std::int32_t>(*it);
        if (!ts) return shape("the time stamp is not a 32-bit integer");
        out.ts = *ts;
    }
    if (auto it = doc->find(t::kMsgField); it != doc->end() && !it->is_null()) {
        if (!it->is_string()) return shape("the message is not a text");
        out.msg = it->get<std::string>();
    }
    if (auto it = doc->find(t::kDataField); it != doc->end()) out.data = std::move(*it);
    if (record) *record = std::move(out);
    return true;
}

}  // namespace kit
