/*
 * Turns the bytes of a sound file into a clip, or into null and a reason. Load picks the parser by
 * extension and is the one place that logs; the two parsers only report through the error string.
 * The WAV path walks the chunks, checks the layout and converts each sample to float. The Ogg path
 * reads the first page for the layout and the later pages for the length, and leaves the samples
 * empty. Both check sizes against the bytes left before they read, and both keep a copy of the
 * whole file in the clip.
 */
#include "platform/audio/AudioClipLoader.h"

#include <algorithm>
#include <cstdint>
#include <cctype>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Bytes are combined by shifts, low byte first, so the result does not depend on the host's byte
// order or on the alignment of p.
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t U64(const unsigned char* p) {
    return static_cast<std::uint64_t>(U32(p)) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
}

// Always returns false; callers write "return Fail(...), nullptr", where the comma operator stores
// the reason and then yields the null clip.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

constexpr std::uint16_t kWavePcm = 1;
constexpr std::uint16_t kWaveFloat = 3;
constexpr std::uint16_t kWaveExtensible = 0xFFFE;
constexpr int kMaxChannels = 16;
constexpr int kMaxFrequency = 768000;

// Reads bits / 8 bytes at p, so the caller must have checked that they exist. Integer samples are
// divided by half their range, so the lowest value maps to exactly -1 and the highest stays just
// below 1.
float DecodeSample(const unsigned char* p, int bits, bool isFloat) {
    if (isFloat) {
        std::uint32_t u = U32(p);
        float f;
        // Copies the bit pattern; a pointer cast would break the aliasing rules.
        std::memcpy(&f, &u, sizeof f);
        if (!(f == f)) return 0;  // NaN
        return std::clamp(f, -1.0f, 1.0f);
    }
    switch (bits) {
        // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
        // gives about 0.992. The wider sizes are signed.
        case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16: return static_cast<std::int16_t>(U16(p)) / 32768.0f;
        case 24: {
            // The three bytes go to the top of the word so that the shift back down by 8 copies
            // the sign: FF FF FF becomes FFFFFF00, then -1.
            std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                       static_cast<std::uint32_t>(p[1]) << 16 |
                                                       static_cast<std::uint32_t>(p[2]) << 24) >> 8;
            return static_cast<float>(v / 8388608.0);
        }
        default: return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
    }
}

}  // namespace

std::shared_ptr<AudioClip> AudioClipLoader::LoadWav(std::string_view bytes, std::string name, std::string* error) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    // The length test comes first, since the comparisons read up to byte 12.
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file"), nullptr;

    bool haveFmt = false;
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;

    std::size_t pos = 12;
    // Each turn needs a whole 8-byte chunk header, which also keeps avail from wrapping below
    // zero.
    while (pos + 8 <= n) {
        const unsigned char* id = b + pos;
        std::size_t size = U32(b + pos + 4);
        std::size_t body = pos + 8;
        std::size_t avail = n - body;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            // Both the claimed size and the bytes really present must cover the 16 bytes read
            // below.
            if (size < 16 || avail < 16) return Fail(error, "fmt chunk is too short"), nullptr;
            format = U16(b + body);
            channels = U16(b + body + 2);
            rate = U32(b + body + 4);
            blockAlign = U16(b + body + 12);
            bits = U16(b + body + 14);
            // The extensible layout keeps the real encoding in its sub-format, so format is
            // replaced here and the checks after the loop treat both layouts alike.
            if (format == kWaveExtensible) {
                if (size < 40 || avail < 40) return Fail(error, "extensible fmt chunk is too short"), nullptr;
                format = U16(b + body + 24);  // first two bytes of the sub-format GUID
            }
            haveFmt = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            data = b + body;
            dataSize = std::min(size, avail);  // a cut file keeps the frames it has
            // The walk ends at the data chunk, so a fmt chunk placed after it is not seen and the
            // file is refused.
            break;
        }
        // A chunk other than data that runs past the end leaves nothing further to walk.
        if (size > avail) break;
        // Chunks are padded to an even length and the pad byte is not counted in size: a 5-byte
        // chunk at 12 has its body at 20, and the next one starts at 26.
        pos = body + size + (size & 1);
    }

    if (!haveFmt) return Fail(error, "no fmt chunk before the data"), nullptr;
    if (!data) return Fail(error, "no data chunk"), nullptr;
    const bool isFloat = format == kWaveFloat;
    if (format != kWavePcm && !isFloat) return Fail(error, "unsupported WAV encoding " + std::to_string(format)), nullptr;
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return Fail(error, "unsupported sample size of " + std::to_string(bits) + " bits"), nullptr;
    if (channels < 1 || channels > kMaxChannels) return Fail(error, "bad channel count " + std::to_string(channels)), nullptr;
    if (rate < 1 || rate > kMaxFrequency) return Fail(error, "bad sample rate " + std::to_string(rate)), nullptr;
    const std::size_t bytesPerSample = bits / 8;
    // With channels and bits already checked, this also proves blockAlign is not zero before the
    // division below. 16-bit stereo needs 2 * 2 = 4.
    if (blockAlign != channels * bytesPerSample) return Fail(error, "block size does not match the layout"), nullptr;

    AudioClip::Info info;
    info.format = AudioClip::Format::Wav;
    info.frequency = static_cast<int>(rate);
    info.channels = channels;
    // Whole frames only: 10 data bytes at 4 per frame give 2 frames, and the last 2 bytes are
    // ignored.
    info.frames = static_cast<std::int64_t>(dataSize / blockAlign);
    info.decoded = true;
    std::vector<float> samples(static_cast<std::size_t>(info.frames) * channels);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = DecodeSample(data + i * bytesPerSample, bits, isFloat);
    return std::make_shared<AudioClip>(std::move(name), info, std::string(bytes), std::move(samples));
}

std::shared_ptr<AudioClip> AudioClipLoader::LoadOgg(std::string_view bytes, std::string name, std::string* error) {
    // Ogg page: "OggS", version, type, granule (8), serial (4), sequence (4),
    // checksum (4), segment count, segment table, body.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t pos = 0;
    bool first = true;
    std::uint32_t serial = 0;
    int channels = 0;
    std::uint32_t rate = 0;
    std::uint64_t lastGranule = 0;
    bool sawEnd = false;
    // 27 bytes is the fixed part of a page header; the segment table and body are checked once
    // their sizes are known.
    while (pos + 27 <= n && !sawEnd) {
        const unsigned char* p = b + pos;
        if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) {
            if (first) return Fail(error, "not an Ogg stream"), nullptr;
            break;  // trailing junk or damage: keep what the good pages said
        }
        std::size_t segments = p[26];
        if (pos + 27 + segments > n) break;
        std::size_t bodySize = 0;
        // The body length is the sum of the segment table: entries 255, 255 and 10 make 520 bytes.
        for (std::size_t i = 0; i < segments; ++i) bodySize += p[27 + i];
        std::size_t body = pos + 27 + segments;
        if (body + bodySize > n) break;  // cut page
        std::uint64_t granule = U64(p + 6);
        std::uint32_t pageSerial = U32(p + 14);
        if (first) {
            const unsigned char* h = b + body;
            // The first page must carry the 30-byte Vorbis identification header: packet type 1,
            // the word "vorbis", a 4-byte version, then the channel count at 11 and the rate at
            // 12.
            if (bodySize < 30 || h[0] != 1 || std::memcmp(h + 1, "vorbis", 6) != 0)
                return Fail(error, "the Ogg stream is not Vorbis"), nullptr;
            channels = h[11];
            rate = U32(h + 12);
            if (channels < 1 || channels > kMaxChannels) return Fail(error, "bad channel count"), nullptr;
            if (rate < 1 || rate > kMaxFrequency) return Fail(error, "bad sample rate"), nullptr;
            // Remembers which stream the header belongs to; pages with another serial do not count
            // towards the length or the end.
            serial = pageSerial;
            first = false;
        } else if (pageSerial == serial && granule != ~std::uint64_t{0}) {
            // The granule position of a Vorbis page is the running frame count, so the last one is
            // the length: 88200 at a rate of 44100 is 2 seconds. All bits set means no packet ends
            // on the page, so it is passed over.
            lastGranule = granule;
        }
        if (pageSerial == serial && (p[5] & 0x04)) sawEnd = true;  // end of stream
        pos = body + bodySize;
    }
    // Still true when the input is too short for a page or its first page is cut.
    if (first) return Fail(error, "no complete Ogg page"), nullptr;

    AudioClip::Info info;
    info.format = AudioClip::Format::Ogg;
    info.frequency = static_cast<int>(rate);
    info.channels = channels;
    // Capped so that a huge unsigned position cannot turn negative in the signed field.
    info.frames = static_cast<std::int64_t>(std::min<std::uint64_t>(lastGranule, INT64_MAX));
    info.decoded = false;
    return std::make_shared<AudioClip>(std::move(name), info, std::string(bytes), std::vector<float>{});
}

std::shared_ptr<AudioClip> AudioClipLoader::Load(std::string_view bytes, const std::string& path) {
    // Same naming as the asset addresses: "sounds/Jump.wav" is "Jump", kind ".wav".
    std::size_t slash = path.find_last_of('/');
    std::string file = path.substr(slash == std::string::npos ? 0 : slash + 1);
    std::size_t dot = file.find('.');
    std::string base = file.substr(0, dot);
    std::string ext;
    // Takes the text from the first dot up to the second, if there is one: "Theme.ogg.bytes" gives
    // the name "Theme" and kind ".ogg". Without a second dot substr stops at the end of the name.
    if (dot != std::string::npos) ext = file.substr(dot, file.find('.', dot + 1) - dot);
    // Lower-casing lets "Jump.WAV" load too; the unsigned char parameter keeps tolower defined for
    // bytes above 127.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string error;
    std::shared_ptr<AudioClip> clip;
    if (ext == ".wav") clip = LoadWav(bytes, base, &error);
    else if (ext == ".ogg") clip = LoadOgg(bytes, base, &error);
    else error = "not a .wav or .ogg file";
    if (!clip) Log::Errorf("Sound '{}' could not be read: {}", path, error);
    return clip;
}

}  // namespace platform
