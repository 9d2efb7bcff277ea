#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace platform {

/// Plays clips on its object through AudioOutput's back end. `Play` sounds the
/// source's own clip (restarting it); `PlayOneShot` adds an overlapping voice and
/// leaves the clip alone. Volume and mute changes reach sounding voices on the
/// next frame; `loop` applies from the next `Play`. Disabling or destroying the
/// source stops its voices.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool mute = false;

    /// Logged and ignored without a clip or while the source is inactive or disabled.
    void Play();
    /// `volumeScale` multiplies `volume`; same rules as Play.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    /// Stops the clip and every one-shot.
    void Stop();
    /// Whether the source's own clip (from Play) is sounding.
    bool isPlaying() const;

    void Update() override;
    void OnDisable() override;

    /// Registers AudioSource with the ComponentRegistry (fields clip, volume, loop, mute).
    static void Register();

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    float Effective(float scale) const;
    bool CanPlay(const void* what) const;

    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    float appliedVolume_ = 1;
    bool appliedMute_ = false;
};

}  // namespace platform
