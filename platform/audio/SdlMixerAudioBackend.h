#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace platform {

/// The window's sound: SDL2_mixer on the system's audio device. Clips are
/// decoded by the mixer from their file bytes on first play and kept until the
/// back end closes. 32 voices; a play with none free is dropped (logged).
class SdlMixerAudioBackend : public AudioBackend {
public:
    /// Opens the device (`driver` names an SDL audio driver, "" for the
    /// system's choice); null, logged, when it cannot. One open back end at a time.
    static std::unique_ptr<SdlMixerAudioBackend> Open(const std::string& driver = "");
    ~SdlMixerAudioBackend() override;

    VoiceId Play(const AudioPlay& play) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

private:
    SdlMixerAudioBackend();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
