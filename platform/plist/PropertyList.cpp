/*
 * Turns property lists into JSON values and back, with libplist reading and writing the formats
 * themselves. Parse runs its checks in a fixed order because later steps rely on earlier ones:
 * size, the raw object graph of a binary list, the depth of the parsed tree, a search for NUL
 * characters, and last the recursive conversion by ToJson. ToXml and ToBinary go the other way
 * through FromJson, which yields a whole tree or nothing. Owned holds the root of a tree, so an
 * early return releases it. No state is kept between calls.
 */
#include "platform/plist/PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/crypto/Crypto.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// plist_free releases a node with everything below it, so an Owned must hold a root and never a
// node that still belongs to a tree. plist_t is a void pointer, hence unique_ptr<void>; the
// deleter is not run for null.
struct PlistFree {
    void operator()(plist_t p) const { plist_free(p); }
};
using Owned = std::unique_ptr<void, PlistFree>;

// Converts a node and, by recursion, what lies below it. The root is depth 0, so a scalar inside
// 128 nested containers arrives at depth 128 and still passes. On false, `error` is set and `out`
// may hold a half-built value that the caller has to drop. Nodes are borrowed from the tree and
// not freed here.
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
            // The top bit marks a negative number: 2^64 - 1 comes out as -1, while 2^63 - 1 stays
            // as it is.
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
            // The pointer belongs to the node, so the text is copied. A null pointer must not
            // reach the string constructor, not even with a length of 0.
            const char* s = plist_get_string_ptr(node, &len);
            out = s ? std::string(s, len) : std::string();
            return true;
        }
        case PLIST_DATA: {
            std::uint64_t len = 0;
            const char* d = plist_get_data_ptr(node, &len);
            // A null pointer is paired with length 0 whatever `len` says, so the view never covers
            // memory that is not there.
            out = Crypto::Base64Encode(std::string_view(d ? d : "", d ? len : 0));
            return true;
        }
        case PLIST_DATE: {
            std::int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            // Whole seconds and microseconds join into one real: 10 s and 500000 us give 10.5.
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
                // The key is a copy that this loop must free on every way out; the value still
                // belongs to the dictionary. A null value marks the end of the iteration.
                plist_dict_next_item(node, it, &key, &value);
                if (!value) {
                    std::free(key);
                    break;
                }
                Json item;
                const bool ok = ToJson(value, depth + 1, item, error);
                // The key is used before it is freed on the next line. A repeated key overwrites
                // the earlier value but keeps its first place in the order.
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

// Reads n bytes, most significant first: 01 02 gives 258. Callers keep n at 8 or less, since more
// would push the leading bytes out of the result.
std::uint64_t BigEndian(const unsigned char* p, std::size_t n) {
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// Whether a binary list can be handed to the library: its object graph nests
// at most maxDepth arrays and dictionaries deep (the library reads it
// recursively), and, read out as a tree, it has no more values than the file
// has bytes (the library copies a shared container at every reference, so 30
// levels of [x, x] would make a billion). Each object is visited once; a cycle
// is refused too. What this walk cannot follow is left to the library.
bool BinaryGraphFits(std::string_view bytes, int maxDepth) {
    constexpr std::size_t kHeader = 8, kTrailer = 32;
    // Here and at the trailer check below, true does not mean the list is valid, just that this
    // walk has no ground to refuse it; the library then decides.
    if (bytes.size() < kHeader + kTrailer) return true;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* trailer = data + bytes.size() - kTrailer;
    const std::size_t offsetSize = trailer[6], refSize = trailer[7];
    const std::uint64_t count = BigEndian(trailer + 8, 8), root = BigEndian(trailer + 16, 8),
                        table = BigEndian(trailer + 24, 8);
    // Objects and the offset table must lie before the trailer, so `end` bounds the reads below.
    const std::uint64_t end = bytes.size() - kTrailer;
    // Once these hold, the table entry of an object number below `count` lies inside the data. The
    // room is divided by the entry size instead of multiplying the count, because a huge count
    // could overflow the product and pass.
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || root >= count || table >= end ||
        count > (end - table) / offsetSize)
        return true;
    // The budget for the tree as read out. With 30 levels of [x, x] the values run 1, 3, 7 and so
    // on, doubling each time, from a file of a few hundred bytes.
    const std::uint64_t maxValues = bytes.size();
    // Looks up the object's offset and returns the high half of its marker byte, leaving `at` just
    // past that byte. An offset outside the data gives 0, which is no container, so the object
    // counts as a leaf.
    auto typeOf = [&](std::uint64_t obj, std::uint64_t* at) -> unsigned {
        *at = BigEndian(data + table + obj * offsetSize, offsetSize);
        return *at < end ? data[(*at)++] >> 4 : 0;
    };
    auto isContainer = [](unsigned type) { return type == 0xA || type == 0xC || type == 0xD; };
    // The value references of a container (a dictionary's values; its keys are texts).
    auto children = [&](std::uint64_t obj, std::vector<std::uint64_t>& out) {
        out.clear();
        std::uint64_t at = 0;
        const unsigned type = typeOf(obj, &at);
        if (!isContainer(type) || at > end) return;
        std::uint64_t n = data[at - 1] & 0x0F;
        // A low half of 15 means the count did not fit there and follows as an integer object. For
        // DF 10 14, the second byte gives a width of 1, the third a count of 20, and `at` moves on
        // by 2 to the first reference.
        if (n == 0x0F) {
            if (at >= end || (data[at] >> 4) != 0x1) return;
            const std::size_t width = std::size_t{1} << (data[at] & 0x0F);
            if (width > 8 || at + 1 + width > end) return;
            n = BigEndian(data + at + 1, width);
            at += 1 + width;
        }
        const std::uint64_t refs = type == 0xD ? 2 : 1;
        // Divides for the same reason as the trailer check: n can be any 64-bit number, and n *
        // refs * refSize could wrap. Past this line the loop stays inside the data.
        if (n > (end - at) / refSize / refs) return;
        // A dictionary stores all its key references first and then its values. With 3 entries,
        // references 0 to 2 are skipped and 3 to 5 are read. Repeats stay in the list, so a shared
        // child is counted once per reference.
        for (std::uint64_t i = (type == 0xD ? n : 0); i < n * refs; ++i) {
            const std::uint64_t ref = BigEndian(data + at + i * refSize, refSize);
            if (ref < count) out.push_back(ref);
        }
    };
    struct Seen {
        int height = -1;  // -1: still on the path
        std::uint64_t values = 0;
    };
    // Results by object number. An entry is made when the object goes on the path and filled in
    // when it comes off, so a height of -1 found again means the object contains itself.
    std::unordered_map<std::uint64_t, Seen> seen;
    struct Frame {
        std::uint64_t obj;
        std::vector<std::uint64_t> kids;
        std::size_t next = 0;
        int tallest = 0;
        std::uint64_t values = 1;
    };
    // An explicit stack in place of recursion, so a deeply nested file cannot exhaust the call
    // stack during the very check that measures its depth.
    std::vector<Frame> path;
    path.push_back({root, {}});
    children(root, path.back().kids);
    seen[root] = {};
    while (!path.empty()) {
        Frame& f = path.back();
        if (f.next < f.kids.size()) {
            const std::uint64_t kid = f.kids[f.next++];
            auto [it, fresh] = seen.emplace(kid, Seen{});
            if (!fresh) {
                if (it->second.height < 0) return false;  // a cycle
                // A shared object is not walked again, but its height and value count are added as
                // if it were, since the library will copy it here.
                f.tallest = std::max(f.tallest, it->second.height);
                f.values += it->second.values;
                if (f.values > maxValues) return false;
                continue;
            }
            // Every frame on the path has children: it is a container.
            if (path.size() >= static_cast<std::size_t>(maxDepth) + 1) return false;
            Frame next{kid, {}};
            children(kid, next.kids);
            // This may move the frames and leave `f` dangling, so the loop starts over and fetches
            // it again.
            path.push_back(std::move(next));
            continue;
        }
        std::uint64_t at = 0;
        // A leaf has height 0 and a container one more than its tallest child: [[x]] has height 2.
        // This also catches depth reached through a shared child, which never lengthens the path.
        const int height = f.tallest + (isContainer(typeOf(f.obj, &at)) ? 1 : 0);
        if (height > maxDepth) return false;
        const std::uint64_t values = f.values;
        seen[f.obj] = {height, values};
        path.pop_back();
        if (!path.empty()) {
            path.back().tallest = std::max(path.back().tallest, height);
            path.back().values += values;
            if (path.back().values > maxValues) return false;
        }
    }
    return true;
}

// The same on the parsed tree, before anything recursive (the XML writer, the
// conversion) walks it.
bool TreeDepthWithin(plist_t root, int maxDepth) {
    // The root container counts as depth 1, so 128 nested containers pass and the 129th is
    // refused. Scalars are skipped before the depth test and may sit one level lower.
    std::vector<std::pair<plist_t, int>> stack{{root, 1}};
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        const plist_type type = plist_get_node_type(node);
        if (type != PLIST_ARRAY && type != PLIST_DICT) continue;
        if (depth > maxDepth) return false;
        if (type == PLIST_ARRAY) {
            const std::uint32_t n = plist_array_get_size(node);
            for (std::uint32_t i = 0; i < n; ++i) stack.push_back({plist_array_get_item(node, i), depth + 1});
            continue;
        }
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        for (;;) {
            plist_t value = nullptr;
            plist_dict_next_item(node, it, nullptr, &value);  // no key: the key getter aborts on a NUL
            if (!value) break;
            stack.push_back({value, depth + 1});
        }
        std::free(it);
    }
    return true;
}

// Builds a new tree that the caller owns. Null means refusal: nesting past the limit or a JSON
// null anywhere inside, which fails the whole value. Data, dates and UIDs are not restored: what
// ToJson made of them is written as strings, reals and integers.
plist_t FromJson(const Json& v, int depth) {
    if (depth > PropertyList::kMaxDepth) return nullptr;
    if (v.is_boolean()) return plist_new_bool(v.get<bool>());
    // Has to come before the integer test, which is true for unsigned numbers too and would send
    // values from 2^63 through a signed type.
    if (v.is_number_unsigned()) return plist_new_uint(v.get<std::uint64_t>());
    if (v.is_number_integer()) return plist_new_uint(static_cast<std::uint64_t>(v.get<std::int64_t>()));
    if (v.is_number_float()) return plist_new_real(v.get<double>());
    if (v.is_string()) return plist_new_string(v.get<std::string>().c_str());
    if (v.is_array()) {
        plist_t a = plist_new_array();
        for (const auto& item : v) {
            plist_t p = FromJson(item, depth + 1);
            if (!p) {
                // Items already appended belong to the array and go with it; the failed one was
                // never created.
                plist_free(a);
                return nullptr;
            }
            // The container takes over the node, so `p` must not be freed afterwards. The same
            // goes for the dictionary below.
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
    // The library takes a 32-bit length; a larger size would be cut by the cast below and only
    // part of the input read.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) return fail("larger than 4 GiB");
    // Has to run before plist_from_memory, which already recurses and copies shared objects while
    // it parses. XML has no object references, so it goes straight to the library.
    if (bytes.rfind("bplist00", 0) == 0 && !BinaryGraphFits(bytes, kMaxDepth))
        return fail("nested too deeply (past 128 arrays and dictionaries), in a cycle, or larger read out than the file");
    plist_t raw = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &raw);
    // Takes ownership at once, so the returns below free the tree. The status code is not looked
    // at: a null root is the sign of failure.
    Owned root(raw);
    if (!root) return fail("not a property list (damaged, or neither binary nor XML)");
    // The XML writer below indents by depth: 10,000 levels take hundreds of MB.
    if (!TreeDepthWithin(root.get(), kMaxDepth)) return fail("nested too deeply (past 128 arrays and dictionaries)");
    // libplist aborts the process when asked for a key or text holding a NUL;
    // its XML writer does not, so that is where such a text is found first.
    {
        char* xml = nullptr;
        std::uint32_t len = 0;
        plist_to_xml(root.get(), &xml, &len);
        const bool nul = xml && std::memchr(xml, 0, len) != nullptr;
        // Freed before the three outcomes are told apart, so none of the returns leaks the buffer.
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

// The text is copied out by length and the library's buffer given back through the library's own
// free function. ToBinary follows the same steps, and there the length is essential because binary
// output can contain zero bytes.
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
