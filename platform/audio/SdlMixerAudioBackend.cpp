/*
 * Plays clips on a fixed set of mixer channels and hands out voice ids that map back to them. Play
 * fetches the clip's chunk from a cache, decoding it on first use, lets the mixer pick a channel
 * and writes the new id into that channel's slot. Stop, SetVolume and IsPlaying look the id up
 * again through ChannelOf. Reusing a channel overwrites its slot, so the id of an older voice
 * finds nothing and cannot touch the newer one.
 */
#include "platform/audio/SdlMixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "platform/core/Log.h"

namespace platform {
namespace {
constexpr int kChannels = 32;
// The mixer's device is global to the process, so this flag is too: Open sets it only on success
// and the destructor clears it.
bool gOpen = false;

// Maps 0..1 to the mixer's 0..128, rounding to nearest: 0.3 gives 38.4, so 38. Values outside the
// range are clamped first.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

struct SdlMixerAudioBackend::Impl {
    std::unordered_map<std::int64_t, Mix_Chunk*> chunks;  // by clip instance id; null: undecodable
    // A slot keeps its id after the sound ends by itself; 0 marks a channel never used or stopped
    // through Stop.
    std::vector<VoiceId> channelVoice = std::vector<VoiceId>(kChannels, 0);

    int ChannelOf(VoiceId voice) const {
        // Id 0 means no voice; without this check it would match the first empty slot.
        if (voice == 0) return -1;
        for (int c = 0; c < kChannels; ++c)
            if (channelVoice[c] == voice) return c;
        return -1;
    }
    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        auto it = chunks.find(clip.GetInstanceID());
        // A stored null also returns here, so a clip that failed to decode is logged once and not
        // tried again.
        if (it != chunks.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        if (!clip.encoded().empty()) {
            // The stream reads the clip's bytes in place; the 1 passed to the loader makes it
            // close the stream, on failure too.
            SDL_RWops* rw = SDL_RWFromConstMem(clip.encoded().data(), static_cast<int>(clip.encoded().size()));
            chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        } else if (clip.decoded() && !clip.samples().empty()) {
            chunk = FromSamples(clip);
        }
        if (!chunk) Log::Errorf("Audio: sound '{}' could not be decoded: {}", clip.name(), Mix_GetError());
        chunks[clip.GetInstanceID()] = chunk;
        return chunk;
    }
    // Generated clips have no file: convert their float samples to the device format.
    static Mix_Chunk* FromSamples(const AudioClip& clip) {
        int freq = 0, chans = 0;
        Uint16 fmt = 0;
        if (!Mix_QuerySpec(&freq, &fmt, &chans)) return nullptr;
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip.channels()), clip.frequency(), fmt,
                              static_cast<Uint8>(chans), freq) < 0)
            return nullptr;
        const std::size_t inBytes = clip.samples().size() * sizeof(float);
        cvt.len = static_cast<int>(inBytes);
        // SDL converts in place, so the buffer must hold the largest intermediate size: 4000 bytes
        // of samples with a len_mult of 2 need 8000.
        cvt.buf = static_cast<Uint8*>(SDL_malloc(inBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1))));
        if (!cvt.buf) return nullptr;
        std::memcpy(cvt.buf, clip.samples().data(), inBytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            SDL_free(cvt.buf);
            return nullptr;
        }
        // The chunk points at this buffer without copying it. SDL sets len_cvt only when it
        // converts, so unconverted samples use len.
        Mix_Chunk* chunk = Mix_QuickLoad_RAW(cvt.buf, static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len));
        if (!chunk) {
            SDL_free(cvt.buf);
            return nullptr;
        }
        chunk->allocated = 1;  // the mixer frees the buffer with the chunk
        return chunk;
    }
};

SdlMixerAudioBackend::SdlMixerAudioBackend() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::Open(const std::string& driver) {
    if (gOpen) {
        Log::Error("Audio: the sound device is already open");
        return nullptr;
    }
    // SDL reads the hint while audio starts, so it has to be set before that.
    if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Errorf("Audio: SDL audio could not start: {}", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Errorf("Audio: the sound device could not be opened: {}", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    gOpen = true;
    return std::unique_ptr<SdlMixerAudioBackend>(new SdlMixerAudioBackend());
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Channels stop before their chunks are freed, and the chunks go before the device closes.
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : impl_->chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOpen = false;
}

VoiceId SdlMixerAudioBackend::Play(const AudioPlay& play) {
    if (!play.clip) return 0;
    Mix_Chunk* chunk = impl_->ChunkFor(*play.clip);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, play.loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        Log::Debug(fmt::format("Audio: no free voice for '{}'", play.clip->name()));
        return 0;
    }
    // A channel keeps the volume of its last sound, so each play sets it anew.
    Mix_Volume(channel, MixVolume(play.volume));
    VoiceId id = NextVoiceId();
    impl_->channelVoice[channel] = id;
    return id;
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
    int c = impl_->ChannelOf(voice);
    if (c < 0) return;
    Mix_HaltChannel(c);
    impl_->channelVoice[c] = 0;
}

void SdlMixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    int c = impl_->ChannelOf(voice);
    if (c >= 0) Mix_Volume(c, MixVolume(volume));
}

bool SdlMixerAudioBackend::IsPlaying(VoiceId voice) const {
    int c = impl_->ChannelOf(voice);
    return c >= 0 && Mix_Playing(c) != 0;
}

}  // namespace platform
