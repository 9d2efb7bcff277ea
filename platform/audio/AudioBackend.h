#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace platform {

/// One sounding play of a clip; 0 means none. Unique for the process, so a
/// voice of a replaced back end never answers for a new one.
using VoiceId = std::uint64_t;

/// What a source asks the back end to play.
struct AudioPlay {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;     // 0..1, mute and volume scale applied
    bool loop = false;
    bool oneShot = false;  // PlayOneShot (overlaps) rather than the source's own clip
    std::string source;    // name of the source's object, for records and logs
};

/// Where sound goes: the SDL mixer in windowed runs, the recording back end in
/// headless runs and tests. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts a voice; 0 when it could not (logged by the back end).
    virtual VoiceId Play(const AudioPlay& play) = 0;
    /// Stopping a finished or unknown voice does nothing.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;

protected:
    static VoiceId NextVoiceId();
};

}  // namespace platform
