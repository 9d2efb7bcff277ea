#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "kit/core/ZBSingleton.h"
#include "kit/server/ServerAnswer.h"
#include "kit/server/ServerRequest.h"
#include "kit/server/ServerTexts.h"
#include "kit/server/ZBRequestHandler.h"
#include "kit/server/ZBServerSettings.h"

namespace kit {

/// The kit's backend client: completes a request's fields with the common
/// fields, signs them, enciphers their JSON into a request header and POSTs it
/// through ZBRequestHandler; the enciphered answer becomes a Response<T>.
///
/// Main thread only. Post returns at once; its callback runs on a later frame,
/// exactly once: the record's code, message and data, or -1, the failure's
/// text and an empty data record when the request could not be sent, the
/// transport failed or the answer could not be read. Nothing is retried.
class ZBServer : public ZBSingleton<ZBServer> {
public:
    using Fields = ServerRequest::Fields;
    using Headers = ServerRequest::Headers;

    /// The answer record; T is read from the record's data by nlohmann's from_json.
    template <typename T>
    struct Response {
        /// -1 until set, so an answer without a code reads as -1.
        std::int32_t code = -1;
        std::string msg;
        T data{};
        std::int32_t ts = 0;
    };

    /// The sensitive-word answer's data.
    struct SensitiveDataInfo {
        bool has_sensitive = false;
        std::string content;
    };

    template <typename T>
    using Callback = std::function<void(std::int32_t code, const std::string& msg, const T& data)>;

    /// The settings requests use (the settings file's, else the defaults).
    static ZBServerSettings& Settings();
    /// Reads the settings file at `path` into Settings(); false (logged, the
    /// settings unchanged) when it cannot be used.
    static bool LoadSettings(const std::string& path);
    /// Where the settings file sits: beside the kit's configuration files.
    static std::string SettingsPath();

    /// `args` null: no fields. `headers`: the caller's, in order.
    template <typename T>
    void Post(const std::string& url, Fields args, Callback<T> callback, Headers headers = {});
    /// Post<SensitiveDataInfo> to the sensitive-word path, no extra headers.
    void CheckSensitiveWords(Fields args, Callback<SensitiveDataInfo> callback);

    // The steps of Post, each callable alone, with the current settings and values.
    static void AddBaseParameters(Fields& args);
    static void EncryptionParameters(Fields& args);
    static std::string ConvertDictionaryToJson(const Fields& args);
    static std::string EncryptRequestBody(const std::string& requestBody);
    /// The deciphered text, or nothing (not hex, bad length word), logged.
    static std::optional<std::string> DecryptResponseBody(const std::string& responseBody);
    static std::string GetMD5Hash(std::string_view input) { return ServerRequest::GetMD5Hash(input); }

    /// The common fields' values now: configuration, stores, clients, clock.
    static CommonValues CurrentValues();
    /// The platform header's value for the platform the app runs on.
    static std::string PlatformName();

    /// Reads an answer body as Response<T> under `cipherKey`: false with the
    /// failure's text when it is not hex, has a bad length word, is not JSON
    /// or has the wrong shape (its data included). No I/O, no log.
    template <typename T>
    static bool DecodeAnswer(std::string_view body, std::string_view cipherKey, Response<T>* out, std::string* error);

protected:
    void OnInstanceCreate() override;

private:
    /// Steps 1-6 of Post: the request to send, logged, or its refusal.
    static ServerRequest::Prepared Prepare(const std::string& url, Fields args, Headers headers);
    static void Send(const ServerRequest::Prepared& prepared, ZBRequestHandler::Callback done);
    static void LogAnswer(std::int32_t code, const std::string& text);
    static void LogFailure(const std::string& why, const std::string& text);
    static void LogDecoded(std::int32_t code, const std::string& data);
    static void LogFinal(const std::string& text);
};

void from_json(const nlohmann::json& j, ZBServer::SensitiveDataInfo& info);
void to_json(nlohmann::json& j, const ZBServer::SensitiveDataInfo& info);

template <typename T>
bool ZBServer::DecodeAnswer(std::string_view body, std::string_view cipherKey, Response<T>* out, std::string* error) {
    std::string json;
    if (!ServerAnswer::DecryptResponseBody(body, cipherKey, &json, error)) return false;
    AnswerRecord record;
    if (!ServerAnswer::ReadRecord(json, &record, error)) return false;
    Response<T> response;
    response.code = record.code;
    response.msg = std::move(record.msg);
    response.ts = record.ts;
    if (!record.data.is_null()) {
        try {
            response.data = record.data.template get<T>();
        } catch (const std::exception& e) {
            if (error) *error = std::string(servertexts::kWrongShape) + "its data does not fit: " + e.what();
            return false;
        }
    }
    if (out) *out = std::move(response);
    return true;
}

template <typename T>
void ZBServer::Post(const std::string& url, Fields args, Callback<T> callback, Headers headers) {
    ServerRequest::Prepared prepared = Prepare(url, std::move(args), std::move(headers));
    auto done = [callback = std::move(callback)](std::int32_t code, const std::string& res) {
        LogAnswer(code, res);
        if (code != 0) {
            if (callback) callback(code, res, T{});
            return LogFinal(res);
        }
        Response<T> response;
        std::string why;
        if (DecodeAnswer<T>(res, Settings().cipherKey, &response, &why)) {
            LogDecoded(response.code, nlohmann::json(response.data).dump(-1, ' ', false,
                                                                         nlohmann::json::error_handler_t::replace));
            if (callback) callback(response.code, response.msg, response.data);
        } else {
            LogFailure(why, res);
            if (callback) callback(-1, res, T{});
        }
        LogFinal(res);
    };
    if (!prepared.error.empty()) return ZBRequestHandler::Instance()->Refuse(prepared.error, std::move(done));
    Send(prepared, std::move(done));
}

}  // namespace kit
