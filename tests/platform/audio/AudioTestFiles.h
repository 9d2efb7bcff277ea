#pragma once
// Sound files built byte by byte, so each test shows the exact layout it reads.
#include <cstdint>
#include <string>
#include <vector>

namespace audiotest {

inline void Put16(std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>((v >> 8) & 0xff);
}
inline void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xffff);
    Put16(s, v >> 16);
}
inline void Put64(std::string& s, std::uint64_t v) {
    Put32(s, static_cast<std::uint32_t>(v));
    Put32(s, static_cast<std::uint32_t>(v >> 32));
}

struct WavLayout {
    std::uint16_t format = 1;  // 1 PCM, 3 float, 0xFFFE extensible
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    std::uint16_t subFormat = 1;  // for extensible
    int blockAlignDelta = 0;      // to make a lying header
    std::string extraChunkBeforeData = {};  // e.g. an odd-sized "LIST" chunk
    bool withFmt = true;
    bool withData = true;
    std::int64_t claimedDataSize = -1;  // -1: the real size
};

/// A WAV file of `data` (raw sample bytes) laid out as `layout` says.
inline std::string Wav(const WavLayout& layout, const std::string& data) {
    std::string body = "WAVE";
    if (layout.withFmt) {
        bool ext = layout.format == 0xFFFE;
        body += "fmt ";
        Put32(body, ext ? 40 : 16);
        Put16(body, layout.format);
        Put16(body, layout.channels);
        Put32(body, layout.rate);
        std::uint16_t align = static_cast<std::uint16_t>(layout.channels * layout.bits / 8 + layout.blockAlignDelta);
        Put32(body, layout.rate * align);
        Put16(body, align);
        Put16(body, layout.bits);
        if (ext) {
            Put16(body, 22);
            Put16(body, layout.bits);
            Put32(body, 0);
            Put16(body, layout.subFormat);
            body += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
        }
    }
    body += layout.extraChunkBeforeData;
    if (layout.withData) {
        body += "data";
        Put32(body, layout.claimedDataSize < 0 ? static_cast<std::uint32_t>(data.size())
                                             : static_cast<std::uint32_t>(layout.claimedDataSize));
        body += data;
    }
    std::string out = "RIFF";
    Put32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

/// 16-bit little-endian samples.
inline std::string Pcm16(const std::vector<std::int16_t>& v) {
    std::string s;
    for (std::int16_t x : v) Put16(s, static_cast<std::uint16_t>(x));
    return s;
}

/// One Ogg page holding `body` as a single packet (segments of 255).
inline std::string OggPage(std::uint8_t type, std::uint64_t granule, std::uint32_t serial, std::uint32_t seq,
                           const std::string& body) {
    std::string p = "OggS";
    p += '\0';
    p += static_cast<char>(type);
    Put64(p, granule);
    Put32(p, serial);
    Put32(p, seq);
    Put32(p, 0);  // checksum: not checked by the length reader
    std::vector<std::uint8_t> lacing;
    std::size_t left = body.size();
    while (left >= 255) {
        lacing.push_back(255);
        left -= 255;
    }
    lacing.push_back(static_cast<std::uint8_t>(left));
    p += static_cast<char>(lacing.size());
    for (auto l : lacing) p += static_cast<char>(l);
    return p + body;
}

inline std::string VorbisIdHeader(std::uint8_t channels, std::uint32_t rate) {
    std::string h;
    h += '\x01';
    h += "vorbis";
    Put32(h, 0);
    h += static_cast<char>(channels);
    Put32(h, rate);
    Put32(h, 0);
    Put32(h, 128000);
    Put32(h, 0);
    h += '\xB8';
    h += '\x01';
    return h;
}

/// A Vorbis stream's page layout: id header, comment page, audio pages up to `frames`.
inline std::string Ogg(std::uint8_t channels, std::uint32_t rate, std::uint64_t frames) {
    std::string s = OggPage(0x02, 0, 7, 0, VorbisIdHeader(channels, rate));
    s += OggPage(0x00, 0, 7, 1, std::string("\x03vorbis", 7) + std::string(20, 'c'));
    s += OggPage(0x00, frames / 2, 7, 2, std::string(300, 'a'));
    s += OggPage(0x04, frames, 7, 3, std::string(100, 'a'));
    return s;
}

}  // namespace audiotest
