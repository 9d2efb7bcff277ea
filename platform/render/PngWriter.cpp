/*
 * Builds a PNG in memory and writes it to disk. Encode checks the buffer, puts a filter byte
 * before each row, compresses the rows with zlib and wraps the result in chunks. WriteFile passes
 * that string to AtomicFile and treats an empty one as failure.
 */
#include "platform/render/PngWriter.h"

#include <zlib.h>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"

namespace platform {
namespace {

// PNG stores its integers with the high byte first, whatever the machine's order: 640 becomes 00
// 00 02 80.
void PutU32(std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>((v >> 24) & 0xff));
    out.push_back(static_cast<char>((v >> 16) & 0xff));
    out.push_back(static_cast<char>((v >> 8) & 0xff));
    out.push_back(static_cast<char>(v & 0xff));
}

// Length, type, data, then the CRC over type and data.
void PutChunk(std::string& out, const char type[4], const std::string& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // Marks where the checksum starts, since the CRC leaves out the length written just before.
    const std::size_t typeAt = out.size();
    out.append(type, 4);
    out += data;
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data() + typeAt), static_cast<uInt>(4 + data.size()));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::string PngWriter::Encode(const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // A 2 x 3 picture has a stride of 8 and needs exactly 24 bytes; the filter bytes make the raw
    // data 27.
    if (rgba.size() != stride * static_cast<std::size_t>(height)) return {};

    // Every row starts with filter type 0 (none): screenshots are small enough.
    std::string raw;
    raw.reserve((stride + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');
        raw.append(reinterpret_cast<const char*>(rgba.data()) + stride * static_cast<std::size_t>(y), stride);
    }
    // Holds the buffer's capacity going in and the bytes really written coming out, so `packed`
    // must be cut to it afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::string header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header += '\x08';  // bit depth
    header += '\x06';  // colour type: RGBA
    header += '\0';    // compression
    header += '\0';    // filter method
    header += '\0';    // no interlace

    std::string out("\x89PNG\r\n\x1a\n", 8);
    // The format wants IHDR first and IEND last.
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

bool PngWriter::WriteFile(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    const std::string png = Encode(rgba, width, height);
    if (png.empty()) {
        Log::Errorf("screenshot not written to '{}': no image of {}x{} to encode", path, width, height);
        return false;
    }
    AtomicFile::Result r = AtomicFile::WriteAtomic(path, png);
    if (!r) {
        Log::Errorf("screenshot not written: {}", r.error);
        return false;
    }
    return true;
}

}  // namespace platform
