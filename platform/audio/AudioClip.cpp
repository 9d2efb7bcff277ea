/*
 * Builds clips from decoded samples or a file's bytes and derives their length from the frame
 * count.
 */
#include "platform/audio/AudioClip.h"

namespace platform {

AudioClip::AudioClip(std::string name, Info info, std::string encoded, std::vector<float> samples)
    : Object(std::move(name)), info_(info), encoded_(std::move(encoded)), samples_(std::move(samples)) {}

AudioClip AudioClip::FromSamples(std::string name, int frequency, int channels, std::vector<float> samples) {
    Info info;
    info.format = Format::Generated;
    info.frequency = frequency > 0 ? frequency : 1;
    info.channels = channels > 0 ? channels : 1;
    info.frames = static_cast<std::int64_t>(samples.size()) / info.channels;
    info.decoded = true;
    // Drops an incomplete last frame, so samples always equal frames * channels: 5 samples in
    // stereo give 2 frames and keep 4 samples.
    samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    return AudioClip(std::move(name), info, {}, std::move(samples));
}

// The zero checks also keep the division defined for a clip made with a default Info.
float AudioClip::length() const {
    if (info_.frequency <= 0 || info_.frames <= 0) return 0;
    return static_cast<float>(static_cast<double>(info_.frames) / info_.frequency);
}

}  // namespace platform
