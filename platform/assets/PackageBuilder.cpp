/*
 * Turns a content folder into a package folder. Scan walks the files into a manifest that has
 * assets, tags and bundle names but no sizes or hashes yet. Build calls Scan first, then fills in
 * each bundle record as it packs that bundle, offers it to the encryption hook and writes it. A
 * derived version needs every bundle hash, so it is computed after that loop and before the
 * manifest is written. A failure returns early with ok still false and the reason in error.
 */
#include "platform/assets/PackageBuilder.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/AssetTypes.h"
#include "platform/crypto/Crypto.h"
#include "platform/storage/AtomicFile.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr const char* kTagsFile = "tags.json";
constexpr const char* kRootBundle = "root";

// The false result is there to be dropped: in "return Fail(...), std::nullopt" the comma runs Fail
// for its text and returns the empty optional.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

std::string Hex(std::uint32_t v) {
    // Eight digits and the terminating zero. The padding keeps the width PackageManifest::Parse
    // demands: 0x1f becomes "0000001f".
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

// Borrows the bytes without a copy, so the view holds only as long as b is neither changed nor
// destroyed.
std::string_view View(const BundleBytes& b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }

}  // namespace

std::optional<PackageManifest> PackageBuilder::Scan(const std::string& dataFolder, const std::string& packageName,
                                                    std::string* error) {
    std::error_code ec;
    if (!fs::is_directory(dataFolder, ec)) return Fail(error, "content folder " + dataFolder + " does not exist"), std::nullopt;
    PackageManifest m;
    m.package = packageName;
    m.version = "Simulate";
    std::vector<fs::path> files;
    // An error while opening or advancing ends the loop with ec set. The check after the loop then
    // fails the scan, so a partly read folder never passes for a smaller package.
    for (auto it = fs::recursive_directory_iterator(dataFolder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const auto name = it->path().filename().string();
        if (!name.empty() && name[0] == '.') {
            // Skips everything below a hidden folder; continue alone would pass over just the
            // folder's own entry.
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), dataFolder));
    }
    if (ec) return Fail(error, "cannot list " + dataFolder + ": " + ec.message()), std::nullopt;
    // Directory order is unspecified. Sorting fixes the asset order, on which the packed bundles
    // and the derived version depend.
    std::sort(files.begin(), files.end());
    std::set<std::string> addresses, bundles;
    for (const auto& rel : files) {
        std::string path = rel.generic_string();
        if (path == kTagsFile) continue;
        // The first path component names the bundle: levels/a/b.json goes to "levels".
        std::string bundle = rel.has_parent_path() ? rel.begin()->string() : kRootBundle;
        std::string address = AssetTypes::AddressOf(path);
        if (!PackageManifest::IsSafeFileName(bundle) || address.empty() ||
            !PackageManifest::IsSafeFileName(rel.filename().string()))
            return Fail(error, "'" + path + "': file and folder names must be plain names (letters, digits, . _ -)"), std::nullopt;
        if (!addresses.insert(address).second)
            return Fail(error, "address '" + address + "' is used by two files (second: " + path + ")"), std::nullopt;
        bundles.insert(bundle);
        m.assets.push_back(AssetInfo{address, path, bundle, {}});
    }
    // The set gives each bundle once, in name order, which also keeps the derived version stable.
    for (const auto& b : bundles) m.bundles.push_back(BundleInfo{b, "", 0, "", ""});
    fs::path tagsPath = fs::path(dataFolder) / kTagsFile;
    if (fs::exists(tagsPath, ec)) {
        std::string readError;
        auto text = AtomicFile::ReadFile(tagsPath.string(), &readError);
        // With exceptions off, malformed text gives a discarded value, and an unreadable file
        // gives null here; is_object() is false for both.
        auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!text || !doc.is_object()) return Fail(error, std::string(kTagsFile) + " is not a JSON object"), std::nullopt;
        for (const auto& [tag, names] : doc.items()) {
            if (!names.is_array()) return Fail(error, "tag '" + tag + "' must list names"), std::nullopt;
            for (const auto& n : names) {
                if (!n.is_string()) return Fail(error, "tag '" + tag + "' must list names"), std::nullopt;
                std::string s = n.get<std::string>();
                // "levels/" is cut to "levels" and compared with bundle names, so "root/" reaches
                // the files at the top. A name without the slash is compared with addresses.
                bool folder = !s.empty() && s.back() == '/';
                if (folder) s.pop_back();
                bool hit = false;
                for (auto& a : m.assets) {
                    if (folder ? a.bundle == s : a.address == s) {
                        if (!a.HasTag(tag)) a.tags.push_back(tag);
                        hit = true;
                    }
                }
                // A name that matches nothing is an error, so a misspelt or renamed asset does not
                // quietly lose its tag.
                if (!hit) return Fail(error, "tag '" + tag + "' names '" + n.get<std::string>() + "', which does not exist"), std::nullopt;
            }
        }
    }
    return m;
}

PackageBuilder::Result PackageBuilder::Build(const Options& o) {
    Result r;
    if (!PackageManifest::IsSafeFileName(o.packageName)) {
        r.error = "package name '" + o.packageName + "' is not a plain name";
        return r;
    }
    if (!o.version.empty() && !PackageManifest::IsValidVersion(o.version)) {
        r.error = "version '" + o.version + "' may hold only letters, digits, '.', '_' and '-' (64 at most)";
        return r;
    }
    // Scan puts its reason straight into r.error, so r can be returned as it is.
    auto scanned = Scan(o.dataFolder, o.packageName, &r.error);
    if (!scanned) return r;
    PackageManifest m = std::move(*scanned);
    std::error_code ec;
    fs::path out(o.outFolder);
    // The encryption hook is given a path, not bytes, so each bundle is first written here in
    // plain form.
    fs::path work = out / ".build";
    fs::create_directories(work, ec);
    if (ec) {
        r.error = "cannot make " + work.string() + ": " + ec.message();
        return r;
    }
    for (auto& b : m.bundles) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& a : m.assets) {
            if (a.bundle != b.name) continue;
            std::string readError;
            auto bytes = AtomicFile::ReadFile((fs::path(o.dataFolder) / a.assetPath).string(), &readError);
            if (!bytes) {
                r.error = readError;
                return r;
            }
            entries.emplace_back(a.assetPath, std::move(*bytes));
        }
        BundleBytes built = AssetBundle::Build(entries);
        std::string builtPath = (work / (b.name + ".bundle")).string();
        if (auto w = AtomicFile::WriteAtomic(builtPath, View(built)); !w) {
            r.error = w.error;
            return r;
        }
        if (o.encryption) {
            EncryptResult e = o.encryption->Encrypt(EncryptFileInfo{b.name, builtPath});
            if (e.Encrypted) {
                built = std::move(e.EncryptedData);
            } else if (o.requireTransform) {
                r.error = "bundle '" + b.name + "' (built as " + builtPath +
                          ") could not be stored transformed: the encryption hook left it plain";
                return r;
            }
        }
        // From here on, stored is what the hook returned, or the plain bundle. Size, hash and crc
        // must describe these bytes, because a download is checked against them before anything is
        // decoded.
        std::string_view stored = View(built);
        b.size = built.size();
        b.hash = Crypto::Sha256Hex(stored);
        b.crc = Hex(Crypto::Crc32(stored));
        b.file = b.name + "_" + b.hash.substr(0, 8) + ".bundle";
        if (auto w = AtomicFile::WriteAtomic((out / b.file).string(), stored); !w) {
            r.error = w.error;
            return r;
        }
    }
    fs::remove_all(work, ec);
    // The text hashed looks like "levels:<hash>;" for each bundle and
    // "Level00=levels/Level00.json@levels#preload;" for each asset. Addresses, paths and tags
    // count as well as contents, so a changed tag alone gives a new version. The bundle hashes
    // cover the stored bytes, so a different transformation does too.
    if (o.version.empty()) {
        std::string all;
        for (const auto& b : m.bundles) all += b.name + ":" + b.hash + ";";
        for (const auto& a : m.assets) {
            all += a.address + "=" + a.assetPath + "@" + a.bundle;
            for (const auto& t : a.tags) all += "#" + t;
            all += ";";
        }
        m.version = Crypto::Sha256Hex(all).substr(0, 12);
    } else {
        m.version = o.version;
    }
    std::string manifestName = PackageManifest::ManifestFileName(m.package, m.version);
    if (auto w = AtomicFile::WriteAtomic((out / manifestName).string(), m.ToJson()); !w) {
        r.error = w.error;
        return r;
    }
    if (auto w = AtomicFile::WriteAtomic((out / PackageManifest::VersionFileName(m.package)).string(), m.version); !w) {
        r.error = w.error;
        return r;
    }
    // What an older build left behind is no part of this package.
    std::set<std::string> keep{manifestName};
    for (const auto& b : m.bundles) keep.insert(b.file);
    std::string manifestPrefix = m.package + "_";
    for (const auto& entry : fs::directory_iterator(out, ec)) {
        std::string n = entry.path().filename().string();
        bool ours = entry.path().extension() == ".bundle" ||
                    (n.rfind(manifestPrefix, 0) == 0 && entry.path().extension() == ".json");
        if (ours && !keep.count(n)) fs::remove(entry.path(), ec);
    }
    r.ok = true;
    r.manifest = std::move(m);
    return r;
}

}  // namespace platform
