#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kitserver {

/// One scripted answer: the record (code, msg, data), or a body made to be
/// wrong in one chosen way, served after a delay with an HTTP status.
struct CannedAnswer {
    enum class Kind {
        Record,     // {"code","msg","data","ts"} enciphered
        AsIs,       // "record": any JSON value enciphered as it stands (no code, wrong shape)
        Text,       // "text": a text enciphered as it stands (not JSON)
        Raw,        // "body": served as it stands, not enciphered (not hex)
        OddLength,  // a good record whose hex lost its leading '0' (the kit's fill puts it back)
        BadLength,  // deciphers to a length word that does not fit
    };
    Kind kind = Kind::Record;
    int code = 0;
    std::string msg;
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    /// The record's time stamp; nothing: the time of the answer.
    std::optional<std::int32_t> ts;
    nlohmann::ordered_json record;
    /// The text of Text and Raw.
    std::string text;
    double delaySeconds = 0;
    int status = 200;
    bool upperCase = false;
};

/// The answers file: canned answers by request path. Read once at start.
class CannedAnswers {
public:
    /// Longest scripted delay; a longer one is surely a typo.
    static constexpr double MaxDelaySeconds = 3600;

    /// From a JSON object of path to answer. Refuses unknown members, wrong
    /// types, more than one body choice, an entry for `sensitivePath` (answered
    /// from the word list) and paths not starting with '/'.
    static std::optional<CannedAnswers> FromJson(const nlohmann::ordered_json& doc, const std::string& sensitivePath,
                                                 std::string* error);
    static std::optional<CannedAnswers> FromFile(const std::string& path, const std::string& sensitivePath,
                                                 std::string* error);

    /// The answer for a path, or the default (code 0, empty data).
    const CannedAnswer& For(const std::string& path) const;

    /// The answer's body under `cipherKey`, `now` its time stamp unless it has one.
    static std::string Body(const CannedAnswer& answer, const std::string& cipherKey, std::int64_t now);
    /// The JSON of an answer record.
    static std::string RecordJson(int code, const std::string& msg, const nlohmann::ordered_json& data,
                                  std::int64_t ts);

private:
    std::map<std::string, CannedAnswer> byPath_;
    CannedAnswer default_;
};

}  // namespace kitserver
