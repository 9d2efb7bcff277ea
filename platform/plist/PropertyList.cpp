#include "platform/plist/PropertyList.h"

#include <plist/plist.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/crypto/Crypto.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

struct PlistFree {
    void operator()(plist_t p) const { plist_free(p); }
};
using Owned = std::unique_ptr<void, PlistFree>;

bool ToJson(plist_t node, int depth, Json& out, std::string& error) {
    if (depth > PropertyList::kMaxDepth) {
        error = "nested too deeply";
        return false;
    }
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t b = 0;
            plist_get_bool_val(node, &b);
            out = b != 0;
            return true;
        }
        case PLIST_UINT: {
            std::uint64_t v = 0;
            plist_get_uint_val(node, &v);
            if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                out = static_cast<std::int64_t>(v);
            else
                out = v;
            return true;
        }
        case PLIST_UID: {
            std::uint64_t v = 0;
            plist_get_uid_val(node, &v);
            out = v;
            return true;
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            out = d;  // NaN and infinities become null in JSON
            return true;
        }
        case PLIST_STRING: {
            // By pointer and length: the copying getter asserts on a NUL inside the text.
            std::uint64_t len = 0;
            const char* s = plist_get_string_ptr(node, &len);
            out = s ? std::string(s, len) : std::string();
            return true;
        }
        case PLIST_DATA: {
            std::uint64_t len = 0;
            const char* d = plist_get_data_ptr(node, &len);
            out = Crypto::Base64Encode(std::string_view(d ? d : "", d ? len : 0));
            return true;
        }
        case PLIST_DATE: {
            std::int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            out = sec + usec / 1e6;
            return true;
        }
        case PLIST_ARRAY: {
            out = Json::array();
            const std::uint32_t n = plist_array_get_size(node);
            for (std::uint32_t i = 0; i < n; ++i) {
                Json item;
                if (!ToJson(plist_array_get_item(node, i), depth + 1, item, error)) return false;
                out.push_back(std::move(item));
            }
            return true;
        }
        case PLIST_DICT: {
            out = Json::object();
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            for (;;) {
                char* key = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(node, it, &key, &value);
                if (!value) {
                    std::free(key);
                    break;
                }
                Json item;
                const bool ok = ToJson(value, depth + 1, item, error);
                if (ok) out[key ? std::string(key) : std::string()] = std::move(item);
                std::free(key);
                if (!ok) {
                    std::free(it);
                    return false;
                }
            }
            std::free(it);
            return true;
        }
        default:
            error = "an element of unknown type";
            return false;
    }
}

plist_t FromJson(const Json& v, int depth) {
    if (depth > PropertyList::kMaxDepth) return nullptr;
    if (v.is_boolean()) return plist_new_bool(v.get<bool>());
    if (v.is_number_unsigned()) return plist_new_uint(v.get<std::uint64_t>());
    if (v.is_number_integer()) return plist_new_uint(static_cast<std::uint64_t>(v.get<std::int64_t>()));
    if (v.is_number_float()) return plist_new_real(v.get<double>());
    if (v.is_string()) return plist_new_string(v.get<std::string>().c_str());
    if (v.is_array()) {
        plist_t a = plist_new_array();
        for (const auto& item : v) {
            plist_t p = FromJson(item, depth + 1);
            if (!p) {
                plist_free(a);
                return nullptr;
            }
            plist_array_append_item(a, p);
        }
        return a;
    }
    if (v.is_object()) {
        plist_t d = plist_new_dict();
        for (const auto& [key, item] : v.items()) {
            plist_t p = FromJson(item, depth + 1);
            if (!p) {
                plist_free(d);
                return nullptr;
            }
            plist_dict_set_item(d, key.c_str(), p);
        }
        return d;
    }
    return nullptr;
}

}  // namespace

std::optional<nlohmann::ordered_json> PropertyList::Parse(std::string_view bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<nlohmann::ordered_json> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (bytes.empty()) return fail("empty");
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) return fail("larger than 4 GiB");
    plist_t raw = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &raw);
    Owned root(raw);
    if (!root) return fail("not a property list (damaged, or neither binary nor XML)");
    // libplist aborts the process when asked for a key or text holding a NUL;
    // its XML writer does not, so that is where such a text is found first.
    {
        char* xml = nullptr;
        std::uint32_t len = 0;
        plist_to_xml(root.get(), &xml, &len);
        const bool nul = xml && std::memchr(xml, 0, len) != nullptr;
        if (xml) plist_to_xml_free(xml);
        if (!xml) return fail("not a property list (it cannot be written out again)");
        if (nul) return fail("a key or text in it holds a NUL character");
    }
    Json out;
    std::string why;
    if (!ToJson(root.get(), 0, out, why)) {
        if (error) *error = why;
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> PropertyList::ToXml(const nlohmann::ordered_json& value) {
    Owned root(FromJson(value, 0));
    if (!root) return std::nullopt;
    char* text = nullptr;
    std::uint32_t len = 0;
    plist_to_xml(root.get(), &text, &len);
    if (!text) return std::nullopt;
    std::string out(text, len);
    plist_to_xml_free(text);
    return out;
}

std::optional<std::string> PropertyList::ToBinary(const nlohmann::ordered_json& value) {
    Owned root(FromJson(value, 0));
    if (!root) return std::nullopt;
    char* bin = nullptr;
    std::uint32_t len = 0;
    plist_to_bin(root.get(), &bin, &len);
    if (!bin) return std::nullopt;
    std::string out(bin, len);
    plist_to_bin_free(bin);
    return out;
}

}  // namespace platform
