/*
 * Parses JSON text only after a scan has shown that its nesting stays within a limit. Both parse
 * functions run JsonDepthWithin first, and report failure as nullopt with an optional message. The
 * plain form then uses the library's parser directly, while the ordered form feeds parser events
 * to OrderedBuilder, which keeps members in the order they first appear.
 */
#include "platform/core/BoundedJson.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// Counts open brackets outside strings without checking the grammar. With maxDepth 1, "[[1]]"
// fails at the second bracket, where depth reaches 2. Malformed text may pass; the parser reports
// it afterwards.
bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '[':
        case '{':
            if (++depth > maxDepth) return false;
            break;
        case ']':
        case '}':
            // A stray closing bracket must not push the count below zero, or later nesting would
            // be undercounted.
            if (depth > 0) --depth;
            break;
        default: break;
        }
    }
    return true;
}

namespace {

std::string NestedTooDeep(int maxDepth) {
    return "nested deeper than " + std::to_string(maxDepth) + " arrays and objects";
}

// Builds an ordered document as the library's own parser does, but finds a
// repeated member by hash: the ordered object looks each key up from the
// front, so a payload of 17,000 members took a third of a second to parse.
class OrderedBuilder {
public:
    using Json = nlohmann::ordered_json;

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool v) { return Put(v) != nullptr; }
    bool number_integer(Json::number_integer_t v) { return Put(v) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(v) != nullptr; }
    bool number_float(Json::number_float_t v, const std::string&) { return Put(v) != nullptr; }
    bool string(std::string& v) { return Put(std::move(v)) != nullptr; }
    bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))) != nullptr; }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(std::string& k) {
        // The key waits in the open object's level until Put receives its value.
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // Returning false ends the parse, so the message is kept for the caller to fetch through
        // Error.
        error_ = e.what();
        return false;
    }

    Json Take() { return std::move(root_); }
    const std::string& Error() const { return error_; }

private:
    // One entry for each array or object still open, innermost last; index and key serve objects
    // only.
    struct Level {
        // Into its parent's storage, which does not grow while this one is open.
        Json* value;
        // Maps a member's name to its position in the object's member list.
        std::unordered_map<std::string, std::size_t> index;
        std::string key;
    };

    Json* Put(Json v) {
        // With nothing open the value is the document itself.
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
        // For {"a":1,"b":2,"a":3} the index gets a at 0 and b at 1; the second a finds 0, so the
        // result is {"a":3,"b":2}. The index copies the key, which leaves l.key free to be moved
        // into the member below.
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
        // The container is put into its parent while still empty and then filled in place through
        // the pointer, so closing it only has to drop the level.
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
    std::string error_;
};

}  // namespace

std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, std::string* error, int maxDepth) {
    if (!JsonDepthWithin(text, maxDepth)) {
        if (error) *error = NestedTooDeep(maxDepth);
        return std::nullopt;
    }
    try {
        // This overload throws on bad input; the catch turns that into a nullopt result.
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The parser's message says where and what it expected.
        if (error) *error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
}

std::optional<nlohmann::ordered_json> ParseBoundedOrderedJson(std::string_view text, std::string* error, int maxDepth) {
    if (!JsonDepthWithin(text, maxDepth)) {
        if (error) *error = NestedTooDeep(maxDepth);
        return std::nullopt;
    }
    OrderedBuilder builder;
    bool parsed = false;
    try {
        parsed = nlohmann::ordered_json::sax_parse(text, &builder);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = std::string("not valid JSON: ") + e.what();
        return std::nullopt;
    }
    // Syntax errors arrive here as a false result through parse_error, not as exceptions, and get
    // the same prefix as in the plain form.
    if (!parsed) {
        if (error) *error = "not valid JSON: " + builder.Error();
        return std::nullopt;
    }
    return builder.Take();
}

}  // namespace platform
