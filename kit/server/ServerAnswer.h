#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace kit {

/// An answer record as read, its data still JSON.
struct AnswerRecord {
    /// -1 when the answer has no code.
    std::int32_t code = -1;
    std::string msg;
    nlohmann::json data;
    std::int32_t ts = 0;
};

/// Reads a backend answer body, with no I/O. Every failure is a false result
/// with its reason; nothing throws. Thread-safe (no state).
class ServerAnswer {
public:
    ServerAnswer() = delete;

    /// Hex text of either case (an odd length gets the fill digit in front),
    /// deciphered under the cipher key: the answer's JSON text in *json.
    /// False for text that is not hex or whose length word is wrong.
    static bool DecryptResponseBody(std::string_view body, std::string_view cipherKey, std::string* json,
                                    std::string* error);
    /// The record's fields by name: an absent field keeps its default; false
    /// for text that is not JSON, or a record of the wrong shape (not an
    /// object, a code or time that is not a 32-bit integer, a message that is
    /// not a text).
    static bool ReadRecord(std::string_view json, AnswerRecord* record, std::string* error);
};

}  // namespace kit
