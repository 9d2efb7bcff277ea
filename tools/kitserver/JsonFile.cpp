#include "tools/kitserver/JsonFile.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/core/BoundedJson.h"
#include "platform/storage/AtomicFile.h"

namespace kitserver {

namespace {

using Json = nlohmann::ordered_json;

// Builds the document as the library's own parser does, but finds a repeated
// member by hash: the ordered object looks each key up from the front, so a
// payload of 17,000 members took a third of a second of the server's only
// thread.
class OrderedBuilder {
public:
    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool v) { return Put(v) != nullptr; }
    bool number_integer(Json::number_integer_t v) { return Put(v) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(v) != nullptr; }
    bool number_float(Json::number_float_t v, const std::string&) { return Put(v) != nullptr; }
    bool string(std::string& v) { return Put(std::move(v)) != nullptr; }
    bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))) != nullptr; }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(std::string& k) {
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    Json Take() { return std::move(root_); }

private:
    struct Level {
        // Into its parent's storage, which does not grow while this one is open.
        Json* value;
        std::unordered_map<std::string, std::size_t> index;
        std::string key;
    };

    Json* Put(Json v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Level& l = open_.back();
        if (l.value->is_array()) {
            l.value->push_back(std::move(v));
            return &l.value->back();
        }
        auto& members = l.value->get_ref<Json::object_t&>();
        const auto [at, fresh] = l.index.try_emplace(l.key, members.size());
        if (fresh) {
            members.emplace_back(std::move(l.key), std::move(v));
            return &members.back().second;
        }
        // A repeated member: the later value in the first one's place, as the library keeps it.
        Json& kept = (members.begin() + static_cast<std::ptrdiff_t>(at->second))->second;
        kept = std::move(v);
        return &kept;
    }
    bool Open(Json v) {
        Json* p = Put(std::move(v));
        open_.push_back(Level{p, {}, {}});
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    Json root_;
    std::vector<Level> open_;
};

}  // namespace

std::optional<nlohmann::ordered_json> ParseJsonText(std::string_view text, std::string* error) {
    if (!platform::JsonDepthWithin(text)) {
        if (error) *error = "nested deeper than " + std::to_string(platform::kMaxJsonDepth) + " arrays and objects";
        return std::nullopt;
    }
    OrderedBuilder builder;
    bool parsed = false;
    try {
        parsed = Json::sax_parse(text, &builder);
    } catch (const std::exception&) {
        parsed = false;
    }
    if (!parsed) {
        if (error) *error = "not JSON";
        return std::nullopt;
    }
    return builder.Take();
}

std::optional<nlohmann::ordered_json> ReadJsonFile(const std::string& path, std::string* error) {
    std::string reason;
    auto text = platform::AtomicFile::ReadFile(path, &reason, nullptr, kMaxFileBytes);
    if (!text) {
        if (error) *error = reason;  // names the file
        return std::nullopt;
    }
    auto doc = ParseJsonText(*text, &reason);
    if (!doc && error) *error = path + " is " + reason;
    return doc;
}

}  // namespace kitserver
