/*
 * Plays clips through the current back end and keeps only the voice ids it gets back. One id
 * belongs to the source's own clip, and a list holds the overlapping one-shots. Update passes
 * volume and mute changes on to sounding voices, and Stop or disabling ends them all.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioOutput.h"
#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace platform {

// Volume is clamped before scaling: volume 1.4 with scale 0.5 gives 0.5. A negative scale counts
// as silence.
float AudioSource::Effective(float scale) const {
    if (mute) return 0;
    return std::clamp(volume, 0.0f, 1.0f) * std::max(scale, 0.0f);
}

// Takes an untyped pointer because it is only tested for null.
bool AudioSource::CanPlay(const void* what) const {
    const std::string owner = gameObject() ? gameObject()->name() : "?";
    if (!what) {
        Log::Warningf("AudioSource on '{}': nothing to play (no clip)", owner);
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::Warningf("AudioSource on '{}': cannot play while inactive or disabled", owner);
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay(clip.get())) return;
    AudioBackend& out = AudioOutput::Get();
    // The old voice ends first, so the source's own clip never overlaps itself.
    if (voice_) out.Stop(voice_);
    voice_ = out.Play(AudioPlay{clip, Effective(1), loop, false, gameObject()->name()});
    appliedVolume_ = volume;
    appliedMute_ = mute;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!CanPlay(oneShot.get())) return;
    AudioBackend& out = AudioOutput::Get();
    // Finished one-shots are dropped here, which keeps the list from growing with each play.
    std::erase_if(oneShots_, [&out](const OneShot& s) { return !out.IsPlaying(s.voice); });
    VoiceId v = out.Play(AudioPlay{std::move(oneShot), Effective(volumeScale), false, true, gameObject()->name()});
    // The scale is kept so Update can work out the volume again: volume 0.5 with scale 0.5 gives
    // 0.25. A play that failed returns 0 and is not listed.
    if (v) oneShots_.push_back(OneShot{v, volumeScale});
}

void AudioSource::Stop() {
    AudioBackend& out = AudioOutput::Get();
    if (voice_) out.Stop(voice_);
    voice_ = 0;
    for (const OneShot& s : oneShots_) out.Stop(s.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const { return voice_ != 0 && AudioOutput::Get().IsPlaying(voice_); }

void AudioSource::Update() {
    // Compares the raw fields, so a frame without a change makes no back end calls.
    if (volume == appliedVolume_ && mute == appliedMute_) return;
    appliedVolume_ = volume;
    appliedMute_ = mute;
    AudioBackend& out = AudioOutput::Get();
    if (voice_ && out.IsPlaying(voice_)) out.SetVolume(voice_, Effective(1));
    for (const OneShot& s : oneShots_)
        if (out.IsPlaying(s.voice)) out.SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Register() {
    // The quoted names are the keys for scene data, so renaming one affects scenes that use it.
    ComponentRegistry::Get()
        .Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute);
}

}  // namespace platform
