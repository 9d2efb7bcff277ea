/*
 * Writes, parses and reads the bundle format: Build lays out header, entry table and data, and
 * LoadFromMemory checks that layout before it hands out a bundle. LoadFromFile chains
 * ReadFileBytes into LoadFromMemory, and LoadFromMemoryAsync wraps the same parse in a request
 * that runs it later. A loaded bundle shares the byte buffer it was parsed from and keeps offsets
 * and sizes into it, so Read returns views, not copies. The ranges are checked during the parse,
 * which is why Read does no bounds check of its own.
 */
#include "platform/assets/AssetBundle.h"

#include <cerrno>
#include <cstring>
#include <unordered_set>

#include "platform/assets/AssetBundleCreateRequest.h"
#include "platform/crypto/Crypto.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr char kMagic[4] = {'T', 'L', 'B', 'D'};
constexpr std::size_t kHeaderSize = 16;

// Shifting emits the lowest byte first whatever the host's byte order: 0x01020304 is stored as 04
// 03 02 01.
void PutU32(BundleBytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU64(BundleBytes& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Overwrites four bytes that must already exist; it does not grow the buffer.
void SetU32(BundleBytes& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Little-endian cursor over the bundle bytes. pos must never pass b.size(), or the unsigned
// subtraction in the length checks would wrap; code that moves pos itself has to keep to that. A
// failed read leaves pos and v unchanged.
struct Reader {
    const BundleBytes& b;
    std::size_t pos = 0;
    bool U32(std::uint32_t& v) {
        if (b.size() - pos < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(b[pos + i]) << (8 * i);
        pos += 4;
        return true;
    }
    bool U64(std::uint64_t& v) {
        if (b.size() - pos < 8) return false;
        v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(b[pos + i]) << (8 * i);
        pos += 8;
        return true;
    }
};

// Callers pair it with the comma operator: the message is stored first, then the null after the
// comma becomes the return value.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

std::string_view View(const BundleBytes& b, std::size_t at, std::size_t n) {
    return {reinterpret_cast<const char*>(b.data()) + at, n};
}

}  // namespace

BundleBytes AssetBundle::Build(const std::vector<std::pair<std::string, std::string>>& entries) {
    BundleBytes out(kMagic, kMagic + 4);
    PutU32(out, kFormatVersion);
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    PutU32(out, 0);  // CRC, filled in below
    // Offsets count from the file start, so the table's full size is needed before the first one
    // is written. One entry with path "a.txt" gives 16 + 4 + 5 + 16 = 41 as its data offset.
    std::size_t table = kHeaderSize;
    for (const auto& [path, data] : entries) table += 4 + path.size() + 16;
    std::uint64_t offset = table;
    for (const auto& [path, data] : entries) {
        PutU32(out, static_cast<std::uint32_t>(path.size()));
        out.insert(out.end(), path.begin(), path.end());
        PutU64(out, offset);
        PutU64(out, data.size());
        offset += data.size();
    }
    for (const auto& [path, data] : entries) out.insert(out.end(), data.begin(), data.end());
    // Has to come last, as the checksum covers the finished table and data. Its own slot at 12
    // lies before the covered range, so filling it does not change the sum.
    SetU32(out, 12, Crypto::Crc32(View(out, kHeaderSize, out.size() - kHeaderSize)));
    return out;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::shared_ptr<const BundleBytes> bytes, std::string* error) {
    if (!bytes) return Fail(error, "no bundle bytes"), nullptr;
    const BundleBytes& b = *bytes;
    if (b.size() < kHeaderSize || std::memcmp(b.data(), kMagic, 4) != 0)
        return Fail(error, "not a bundle (bad magic or too short)"), nullptr;
    // Starts just past the magic. The size check above guarantees the 12 bytes that the next three
    // reads take, so their results need no test.
    Reader r{b, 4};
    std::uint32_t version = 0, count = 0, crc = 0;
    r.U32(version);
    r.U32(count);
    r.U32(crc);
    if (version != kFormatVersion)
        return Fail(error, "bundle format " + std::to_string(version) + " is not supported"), nullptr;
    if (Crypto::Crc32(View(b, kHeaderSize, b.size() - kHeaderSize)) != crc)
        return Fail(error, "bundle data is damaged (checksum mismatch)"), nullptr;
    auto bundle = std::shared_ptr<AssetBundle>(new AssetBundle());
    std::unordered_set<std::string> seen;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t len = 0;
        Entry e;
        if (!r.U32(len) || b.size() - r.pos < len) return Fail(error, "bundle table is truncated"), nullptr;
        e.path.assign(View(b, r.pos, len));
        r.pos += len;
        if (!r.U64(e.offset) || !r.U64(e.size)) return Fail(error, "bundle table is truncated"), nullptr;
        // Subtracting instead of adding keeps a huge size from wrapping. In a 100-byte file,
        // offset 60 with size 41 fails because 41 > 40; offset 100 with size 0 passes, as an empty
        // last entry needs.
        if (e.offset > b.size() || e.size > b.size() - e.offset)
            return Fail(error, "bundle entry '" + e.path + "' overruns the file"), nullptr;
        if (!seen.insert(e.path).second) return Fail(error, "bundle lists '" + e.path + "' twice"), nullptr;
        bundle->paths_.push_back(e.path);
        bundle->entries_.push_back(std::move(e));
    }
    bundle->bytes_ = std::move(bytes);
    return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::shared_ptr<const BundleBytes> bytes) {
    // The lambda holds its own share of the buffer, which keeps the bytes alive until the parse
    // runs.
    return std::make_shared<AssetBundleCreateRequest>(
        [bytes = std::move(bytes)](std::string* error) { return LoadFromMemory(bytes, error); });
}

std::shared_ptr<BundleBytes> AssetBundle::ReadFileBytes(const std::string& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    struct stat st {};
    auto bytes = std::make_shared<BundleBytes>();
    // The size is just a hint: if fstat fails or reports zero, nothing is reserved and reading
    // starts through buf.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes->reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buf[1 << 16];
    for (;;) {
        // Read straight into the vector once its size is known.
        if (bytes->capacity() > bytes->size()) {
            std::size_t have = bytes->size();
            // Opens up the spare capacity so that read can write into it; the retry and success
            // paths shrink the vector back to the bytes really read. Once it is full, the next
            // pass goes through buf, where a read of 0 confirms the end.
            bytes->resize(bytes->capacity());
            ssize_t n = ::read(fd, bytes->data() + have, bytes->size() - have);
            if (n < 0 && errno == EINTR) { bytes->resize(have); continue; }
            if (n < 0) {
                // The message is built before the descriptor is closed, since close may change
                // errno.
                if (error) *error = "cannot read " + path + ": " + std::strerror(errno);
                ::close(fd);
                return nullptr;
            }
            bytes->resize(have + static_cast<std::size_t>(n));
            if (n == 0) break;
            continue;
        }
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (error) *error = "cannot read " + path + ": " + std::strerror(errno);
            ::close(fd);
            return nullptr;
        }
        if (n == 0) break;
        bytes->insert(bytes->end(), buf, buf + n);
    }
    ::close(fd);
    return bytes;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::string* error) {
    auto bytes = ReadFileBytes(path, error);
    if (!bytes) return nullptr;
    return LoadFromMemory(std::move(bytes), error);
}

bool AssetBundle::Contains(std::string_view path) const { return Read(path).has_value(); }

// Linear scan with exact comparison; paths are unique, so the first match is the only one. An
// empty entry gives a present but empty view, so test has_value(), not the length.
std::optional<std::string_view> AssetBundle::Read(std::string_view path) const {
    for (const auto& e : entries_)
        if (e.path == path) return View(*bytes_, e.offset, e.size);
    return std::nullopt;
}

}  // namespace platform
