#include "kit/server/ServerAnswer.h"

#include <limits>
#include <stdexcept>

#include "kit/core/ZBConvertUtils.h"
#include "kit/core/ZBXXTEA.h"
#include "kit/server/ServerTexts.h"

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

namespace {

bool ReadInt32(const nlohmann::json& v, std::int32_t* out) {
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        *out = static_cast<std::int32_t>(n);
        return true;
    }
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return false;
        *out = static_cast<std::int32_t>(n);
        return true;
    }
    return false;
}

}  // namespace

bool ServerAnswer::ReadRecord(std::string_view json, AnswerRecord* record, std::string* error) {
    auto doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = t::kNotJson + std::string("the text does not parse");
        return false;
    }
    auto shape = [&](const std::string& why) {
        if (error) *error = t::kWrongShape + why;
        return false;
    };
    if (!doc.is_object()) return shape("not an object");
    AnswerRecord out;
    if (auto it = doc.find(t::kCodeField); it != doc.end() && !it->is_null() && !ReadInt32(*it, &out.code))
        return shape("the code is not a 32-bit integer");
    if (auto it = doc.find(t::kTsField); it != doc.end() && !it->is_null() && !ReadInt32(*it, &out.ts))
        return shape("the time stamp is not a 32-bit integer");
    if (auto it = doc.find(t::kMsgField); it != doc.end() && !it->is_null()) {
        if (!it->is_string()) return shape("the message is not a text");
        out.msg = it->get<std::string>();
    }
    if (auto it = doc.find(t::kDataField); it != doc.end()) out.data = std::move(*it);
    if (record) *record = std::move(out);
    return true;
}

}  // namespace kit
