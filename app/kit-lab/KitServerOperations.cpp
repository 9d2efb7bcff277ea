// The backend client's rows of the lab's operation table, and its part of the
// run's summary: per request, its path and every answer its callback got.
#include <cmath>
#include <string>

#include "app/kit-lab/KitAnswers.h"
#include "app/kit-lab/KitOperations.h"
#include "kit/server/ServerTexts.h"
#include "kit/server/ZBServer.h"
#include "platform/engine/Time.h"

namespace kitlab {

namespace {

using Kind = KitArg::Kind;

/// The backend requests of the run, in the order they were made.
nlohmann::json& Requests() {
    static nlohmann::json requests = nlohmann::json::array();
    return requests;
}

/// Files a request and gives the callback that records its answers into it.
kit::ZBServer::Callback<nlohmann::json> Filed(int step, const std::string& call, const std::string& path) {
    const std::size_t index = Requests().size();
    Requests().push_back({{"step", step}, {"call", call}, {"path", path}, {"answers", nlohmann::json::array()}});
    return [index](std::int32_t code, const std::string& msg, const nlohmann::json& data) {
        // The lab's record is any JSON object: the kit's new, empty record (a failure, an
        // answer without data) is the empty object, not null.
        const nlohmann::json record = data.is_null() ? nlohmann::json::object() : data;
        KitAnswers::Add(Requests()[index]["call"].get<std::string>() + " answer",
                        "code " + std::to_string(code) + ", msg " + nlohmann::json(msg).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                            ", data " + record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        Requests()[index]["answers"].push_back(
            {{"code", code}, {"msg", msg}, {"data", record}, {"t", std::round(platform::Time::time() * 1000.0) / 1000.0}});
    };
}

kit::ZBServer::Headers HeadersOf(const nlohmann::json& object) {
    kit::ZBServer::Headers headers;
    for (const auto& [name, value] : object.items())
        headers.emplace_back(name, value.is_string() ? value.get<std::string>() : value.dump());
    return headers;
}

}  // namespace

std::vector<KitOperation> KitOperations::ServerOperations() {
    return {
        {"ServerPost",
         {{"path", Kind::Text, {}, "/"}, {"fields", Kind::Object, {}}, {"headers", Kind::Object, {}}},
         [](KitCall& c) -> nlohmann::json {
             const std::string path = c.args[0].get<std::string>();
             kit::ZBServer::Instance()->Post<nlohmann::json>(path, kit::ZBServer::Fields(c.args[1]),
                                                             Filed(c.step, "ServerPost", path), HeadersOf(c.args[2]));
             return nullptr;
         }},
        {"ServerCheckSensitiveWords",
         {{"fields", Kind::Object, {}, {{kit::servertexts::kSensitiveTextKey, "Hello from the kit lab"}}}},
         [](KitCall& c) -> nlohmann::json {
             auto filed = Filed(c.step, "ServerCheckSensitiveWords", kit::servertexts::kSensitivePath);
             kit::ZBServer::Instance()->CheckSensitiveWords(
                 kit::ZBServer::Fields(c.args[0]),
                 [filed](std::int32_t code, const std::string& msg, const kit::ZBServer::SensitiveDataInfo& data) {
                     filed(code, msg, nlohmann::json(data));
                 });
             return nullptr;
         }},
    };
}

nlohmann::json KitOperations::BackendSummary() { return Requests(); }

bool KitOperations::BackendBusy() { return kit::ZBRequestHandler::Pending() > 0; }

}  // namespace kitlab
