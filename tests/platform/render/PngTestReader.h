/*
 * Decodes a PNG held in a string into RGBA bytes, using zlib only for the checksum and the
 * inflating. Decode walks the chunks in order, collects the header fields and the compressed data,
 * and touches pixels only after the last chunk has passed its checks. It then inflates into a
 * buffer of the exact expected size and undoes the row filters from top to bottom, since a row may
 * depend on the one above.
 */
#pragma once
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rendertest {

/// An independent reader for the PNGs we write (8-bit RGBA, not interlaced,
/// any of the five row filters): checks the signature, every chunk's CRC and
/// the header, then inflates and unfilters. Empty `rgba` and `error` set on
/// anything it does not accept.
struct PngImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;

    // Points at the four channel bytes of one pixel; in an image 3 wide, (2, 1) starts at byte (3
    // + 2) * 4 = 20. x and y must lie inside a successfully decoded image, as nothing is checked
    // here.
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }

    static PngImage Decode(const std::string& png) {
        PngImage img;
        // Clears the pixels but leaves width and height as they were read, so callers should go by
        // `error`.
        auto fail = [&](std::string e) {
            img.rgba.clear();
            img.error = std::move(e);
            return img;
        };
        // Reads a big-endian number; the caller must have checked that four bytes are there. The
        // step through unsigned char matters where char is signed, as 0xFF would otherwise widen
        // to 0xFFFFFFFF.
        auto u32 = [&](std::size_t at) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(png[at])) << 24 |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16 |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8 |
                   static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 3]));
        };
        if (png.compare(0, 8, std::string("\x89PNG\r\n\x1a\n", 8)) != 0) return fail("bad signature");
        std::string idat;
        bool sawHeader = false, sawEnd = false;
        for (std::size_t at = 8; at < png.size();) {
            // A chunk takes 12 bytes besides its data: length, type and CRC, four each.
            if (at + 12 > png.size()) return fail("truncated chunk");
            const std::uint32_t len = u32(at);
            if (at + 12 + len > png.size()) return fail("chunk runs past the end");
            const std::string type = png.substr(at + 4, 4);
            uLong crc = crc32(0L, Z_NULL, 0);
            // The CRC covers the type and the data but not the length field, hence the start at +
            // 4 and the 4 + len.
            crc = crc32(crc, reinterpret_cast<const Bytef*>(png.data() + at + 4), 4 + len);
            if (crc != u32(at + 8 + len)) return fail("bad CRC in " + type);
            const std::string data = png.substr(at + 8, len);
            if (type == "IHDR") {
                if (len != 13) return fail("bad IHDR size");
                img.width = static_cast<int>(u32(at + 8));
                img.height = static_cast<int>(u32(at + 12));
                // Skips width and height and compares the remaining five bytes. The length is
                // explicit because the literal holds NULs.
                if (data.substr(8) != std::string("\x08\x06\x00\x00\x00", 5)) return fail("not 8-bit RGBA");
                sawHeader = true;
            } else if (type == "IDAT") {
                // The image data may be split over several chunks that form one zlib stream, so
                // the pieces are joined before inflating.
                idat += data;
            } else if (type == "IEND") {
                sawEnd = true;
            }
            at += 12 + len;
        }
        if (!sawHeader || !sawEnd) return fail("missing IHDR or IEND");
        const std::size_t stride = static_cast<std::size_t>(img.width) * 4;
        // Each row carries one filter byte in front: 3x2 pixels make a stride of 12 and (12 + 1) *
        // 2 = 26 bytes.
        std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(img.height));
        uLongf rawLen = raw.size();
        // Data that inflates to more than the buffer makes uncompress fail; data that gives less
        // is caught by the length comparison.
        if (uncompress(raw.data(), &rawLen, reinterpret_cast<const Bytef*>(idat.data()), idat.size()) != Z_OK ||
            rawLen != raw.size())
            return fail("bad image data");
        img.rgba.resize(stride * static_cast<std::size_t>(img.height));
        for (int y = 0; y < img.height; ++y) {
            const std::uint8_t filter = raw[y * (stride + 1)];
            const std::uint8_t* in = &raw[y * (stride + 1) + 1];
            std::uint8_t* out = &img.rgba[y * stride];
            // The row above is taken from the output, already unfiltered, because the filters
            // predict from real pixel values.
            const std::uint8_t* prev = y > 0 ? &img.rgba[(y - 1) * stride] : nullptr;
            for (std::size_t i = 0; i < stride; ++i) {
                // Left, above and above-left, each for the same channel, so left is four bytes
                // back. Neighbours outside the image count as 0.
                const int a = i >= 4 ? out[i - 4] : 0, b = prev ? prev[i] : 0, c = (prev && i >= 4) ? prev[i - 4] : 0;
                int pred = 0;
                switch (filter) {
                    case 0: pred = 0; break;
                    case 1: pred = a; break;
                    case 2: pred = b; break;
                    case 3: pred = (a + b) / 2; break;
                    case 4: {
                        // Picks the neighbour closest to a + b - c, with ties going to a, then b.
                        // For a 10, b 20, c 15 the estimate is 15, so c wins.
                        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                        pred = (pa <= pb && pa <= pc) ? a : pb <= pc ? b : c;
                        break;
                    }
                    default: return fail("bad filter type");
                }
                // The sum wraps at 256, as the filter requires: 250 plus a prediction of 10 gives
                // 4.
                out[i] = static_cast<std::uint8_t>(in[i] + pred);
            }
        }
        return img;
    }
};

}  // namespace rendertest
