/*
 * Reads, writes and searches package manifests, and checks the short version text that points to
 * one. Parse goes through format, package, version, bundles and assets in that order, because each
 * asset is checked against the bundle names gathered before it. It returns a manifest only when
 * every check has passed, never a partly filled one. ToJson writes the keys Parse reads but checks
 * nothing itself. The functions that make file names only join their arguments, so callers
 * validate the package and version first.
 */
#include "platform/assets/PackageManifest.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"

namespace platform {
namespace {

using nlohmann::json;

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

// Upper-case digits are refused because hashes are compared as plain strings: the same hash in
// another case would count as a mismatch.
bool IsHex(std::string_view s, std::size_t n) {
    return s.size() == n && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A missing key and a value of another type both give false and leave out untouched. An empty
// string passes, so callers that need content test for it themselves.
bool Text(const json& o, const char* key, std::string& out) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

bool AssetInfo::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Slashes fail the character test and a leading dot is refused, so "..", "a/b" and ".build" are
// rejected while "a..b" passes.
bool PackageManifest::IsSafeFileName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        // isalnum is undefined for negative values other than EOF, and a byte above 127 is
        // negative where char is signed; hence the cast.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}

bool PackageManifest::IsValidVersion(std::string_view version) { return version.size() <= 64 && IsSafeFileName(version); }

std::optional<std::string> PackageManifest::ParseVersionText(std::string_view text, std::string* error) {
    // The limit applies before trimming: a 12-character version followed by 250 spaces is 262
    // bytes and is refused, although the trimmed text would be valid.
    if (text.size() > kMaxVersionBytes)
        return Fail(error, "the version text is longer than " + std::to_string(kMaxVersionBytes) + " bytes"),
               std::nullopt;
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    if (!IsValidVersion(text)) return Fail(error, "the version text is not a valid version"), std::nullopt;
    return std::string(text);
}

std::string PackageManifest::ManifestFileName(std::string_view package, std::string_view version) {
    return std::string(package) + "_" + std::string(version) + ".json";
}

std::string PackageManifest::VersionFileName(std::string_view package) { return std::string(package) + ".version"; }

std::string PackageManifest::PendingFileName(std::string_view package) { return std::string(package) + ".pending"; }

std::optional<PackageManifest> PackageManifest::Parse(std::string_view text, std::string* error) {
    // Checked before parsing, so oversized text costs no parsing work or memory.
    if (text.size() > kMaxManifestBytes)
        return Fail(error, "manifest is larger than " + std::to_string(kMaxManifestBytes) + " bytes"), std::nullopt;
    std::string why;
    std::optional<json> parsed = ParseBoundedJson(text, &why);
    if (!parsed) return Fail(error, "manifest is " + why), std::nullopt;
    const json& doc = *parsed;
    if (!doc.is_object()) return Fail(error, "manifest is not a JSON object"), std::nullopt;
    auto fmt = doc.find("format");
    // Only an integer passes: 1.0 and "1" are refused along with other numbers.
    if (fmt == doc.end() || !fmt->is_number_integer() || fmt->get<long long>() != kFormatVersion)
        return Fail(error, "manifest format is missing or not " + std::to_string(kFormatVersion)), std::nullopt;
    PackageManifest m;
    if (!Text(doc, "package", m.package) || !IsSafeFileName(m.package))
        return Fail(error, "manifest has no valid package name"), std::nullopt;
    if (!Text(doc, "version", m.version) || !IsValidVersion(m.version))
        return Fail(error, "manifest has no valid version"), std::nullopt;
    auto bundles = doc.find("bundles");
    auto assets = doc.find("assets");
    if (bundles == doc.end() || !bundles->is_array() || assets == doc.end() || !assets->is_array())
        return Fail(error, "manifest lacks its bundle or asset list"), std::nullopt;
    // names does two jobs: it catches repeated bundles in the first loop and tells in the second
    // whether an asset's bundle exists.
    std::unordered_set<std::string> names, files, addresses;
    for (const auto& b : *bundles) {
        BundleInfo info;
        if (!b.is_object() || !Text(b, "name", info.name) || !Text(b, "file", info.file) ||
            !Text(b, "hash", info.hash) || !Text(b, "crc", info.crc))
            return Fail(error, "manifest has a bundle record without name, file, hash or crc"), std::nullopt;
        auto size = b.find("size");
        // The parser marks only non-negative integers that fit 64 bits as unsigned, so -1 and 1.5
        // fail here and the conversion below loses nothing. Zero is accepted.
        if (size == b.end() || !size->is_number_unsigned())
            return Fail(error, "bundle '" + info.name + "' has no valid size"), std::nullopt;
        info.size = size->get<std::uint64_t>();
        if (!IsSafeFileName(info.name) || !IsSafeFileName(info.file))
            return Fail(error, "bundle '" + info.name + "' has an unsafe name or file name"), std::nullopt;
        if (!IsHex(info.hash, 64) || !IsHex(info.crc, 8))
            return Fail(error, "bundle '" + info.name + "' has a malformed hash or crc"), std::nullopt;
        // Files must be unique as well as names, since two records with the same file would share
        // one place in the cache.
        if (!names.insert(info.name).second || !files.insert(info.file).second)
            return Fail(error, "bundle '" + info.name + "' is listed twice"), std::nullopt;
        m.bundles.push_back(std::move(info));
    }
    for (const auto& a : *assets) {
        AssetInfo info;
        if (!a.is_object() || !Text(a, "address", info.address) || !Text(a, "path", info.assetPath) ||
            !Text(a, "bundle", info.bundle) || info.address.empty())
            return Fail(error, "manifest has an asset record without address, path or bundle"), std::nullopt;
        if (!names.count(info.bundle))
            return Fail(error, "asset '" + info.address + "' names an unknown bundle"), std::nullopt;
        if (!addresses.insert(info.address).second)
            return Fail(error, "asset address '" + info.address + "' is listed twice"), std::nullopt;
        // Tags may be left out, which gives an empty list; a tags key holding anything but an
        // array of strings, null included, is an error.
        if (auto tags = a.find("tags"); tags != a.end()) {
            if (!tags->is_array()) return Fail(error, "asset '" + info.address + "' has bad tags"), std::nullopt;
            for (const auto& t : *tags) {
                if (!t.is_string()) return Fail(error, "asset '" + info.address + "' has bad tags"), std::nullopt;
                info.tags.push_back(t.get<std::string>());
            }
        }
        m.assets.push_back(std::move(info));
    }
    return m;
}

std::string PackageManifest::ToJson() const {
    json doc = {{"format", kFormatVersion}, {"package", package}, {"version", version}};
    // Made as arrays explicitly so that an empty list is written as [] and not as null, which
    // Parse would refuse.
    json b = json::array(), a = json::array();
    for (const auto& x : bundles)
        b.push_back({{"name", x.name}, {"file", x.file}, {"size", x.size}, {"hash", x.hash}, {"crc", x.crc}});
    for (const auto& x : assets)
        a.push_back({{"address", x.address}, {"path", x.assetPath}, {"bundle", x.bundle}, {"tags", x.tags}});
    doc["bundles"] = std::move(b);
    doc["assets"] = std::move(a);
    return doc.dump(1);
}

// The pointer refers into assets: it is valid until that list changes or the manifest is destroyed
// or moved from. The search is linear and returns null for an unknown address.
const AssetInfo* PackageManifest::FindAsset(std::string_view address) const {
    for (const auto& a : assets)
        if (a.address == address) return &a;
    return nullptr;
}

// Linear too, with the same limit on how long the pointer may be kept.
const BundleInfo* PackageManifest::FindBundle(std::string_view name) const {
    for (const auto& b : bundles)
        if (b.name == name) return &b;
    return nullptr;
}

}  // namespace platform
