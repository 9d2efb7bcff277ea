#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

/// A sound asset: its format, length and layout, the file's bytes (for back ends
/// that decode themselves) and, when it was decoded, its samples.
class AudioClip : public Object {
public:
    enum class Format { Wav, Ogg, Generated };

    struct Info {
        Format format = Format::Generated;
        int frequency = 0;  // samples per second and channel
        int channels = 0;
        std::int64_t frames = 0;  // samples per channel
        bool decoded = false;     // samples hold the whole clip
    };

    AudioClip(std::string name, Info info, std::string encoded, std::vector<float> samples);

    /// A clip from interleaved samples in [-1, 1] (tones, tests). Frames are
    /// samples.size() / channels; channels and frequency must be positive.
    static AudioClip FromSamples(std::string name, int frequency, int channels, std::vector<float> samples);

    Format format() const { return info_.format; }
    int frequency() const { return info_.frequency; }
    int channels() const { return info_.channels; }
    std::int64_t frames() const { return info_.frames; }
    /// Seconds: frames / frequency (0 for an empty clip).
    float length() const;

    /// The file as loaded (empty for generated clips).
    const std::string& encoded() const { return encoded_; }
    /// Interleaved samples in [-1, 1]; empty when the clip was not decoded.
    const std::vector<float>& samples() const { return samples_; }
    bool decoded() const { return info_.decoded; }

private:
    Info info_;
    std::string encoded_;
    std::vector<float> samples_;
};

}  // namespace platform
