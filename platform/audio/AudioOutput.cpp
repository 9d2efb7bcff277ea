/*
 * Owns the single back end that sound goes to and swaps it on request. A replaced back end is
 * destroyed at once, so a reference from Get must not be kept across a switch.
 */
#include "platform/audio/AudioOutput.h"

#include "platform/audio/RecordingAudioBackend.h"
#include "platform/audio/SdlMixerAudioBackend.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
// Built on first use, and returned by reference so that the switching methods can assign to it.
std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<RecordingAudioBackend>();
    return backend;
}
}  // namespace

AudioBackend& AudioOutput::Get() { return *Current(); }

void AudioOutput::Use(std::unique_ptr<AudioBackend> backend) {
    Current() = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

RecordingAudioBackend& AudioOutput::UseRecording() {
    auto rec = std::make_unique<RecordingAudioBackend>();
    // Taken before the move; the object itself stays where it is, so the reference remains good
    // until the next switch.
    RecordingAudioBackend& ref = *rec;
    Current() = std::move(rec);
    return ref;
}

void AudioOutput::ChooseForRun(bool windowed) {
    if (windowed) {
        if (auto sdl = SdlMixerAudioBackend::Open()) {
            Use(std::move(sdl));
            return;
        }
        Log::Warning("Audio: no sound device could be opened; sounds are recorded, not heard");
    }
    UseRecording();
}

}  // namespace platform
