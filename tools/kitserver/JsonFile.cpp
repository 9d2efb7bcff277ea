#include "tools/kitserver/JsonFile.h"

#include "platform/storage/AtomicFile.h"

namespace kitserver {

std::optional<nlohmann::ordered_json> ReadJsonFile(const std::string& path, std::string* error) {
    std::string reason;
    auto text = platform::AtomicFile::ReadFile(path, &reason);
    if (!text) {
        if (error) *error = "cannot read " + path + ": " + reason;
        return std::nullopt;
    }
    auto doc = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = path + " is not JSON";
        return std::nullopt;
    }
    return doc;
}

}  // namespace kitserver
