/*
 * Keeps a list of records and a map of voices in place of making sound. Play fixes a voice's end
 * in unscaled time and IsPlaying compares the clock with it, so nothing needs a tick. A finished
 * voice can stay in the map until a later call removes it, so Stop, SetVolume and PlayingCount ask
 * IsPlaying instead of trusting the map.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/Time.h"

namespace platform {

RecordingAudioBackend::Record RecordingAudioBackend::Note(Record::Kind kind, VoiceId voice) const {
    Record r;
    auto it = voices_.find(voice);
    // Starts from the play record so clip, source and flags carry over; an unknown voice keeps the
    // defaults.
    if (it != voices_.end()) r = it->second.play;
    r.kind = kind;
    r.voice = voice;
    r.time = Time::time();
    r.frame = Time::frameCount();
    return r;
}

VoiceId RecordingAudioBackend::Play(const AudioPlay& play) {
    if (!play.clip) {
        Log::Warning("Audio: asked to play no clip");
        return 0;
    }
    const double now = Time::unscaledTime();
    std::erase_if(voices_, [now](const auto& kv) { return !kv.second.play.loop && now >= kv.second.endsAt; });
    VoiceId id = NextVoiceId();
    Record r;
    r.kind = Record::Kind::Play;
    r.voice = id;
    r.clip = play.clip->name();
    r.clipId = play.clip->GetInstanceID();
    r.volume = std::clamp(play.volume, 0.0f, 1.0f);
    r.loop = play.loop;
    r.oneShot = play.oneShot;
    r.source = play.source;
    r.time = Time::time();
    r.frame = Time::frameCount();
    records_.push_back(r);
    // A 2.5 s clip played at 10 ends at 12.5, and at exactly 12.5 it no longer counts as playing.
    voices_[id] = Voice{r, now + play.clip->length()};
    return id;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    if (!IsPlaying(voice)) {
        voices_.erase(voice);
        return;
    }
    // Note reads the voice's entry, so it must run before the erase.
    records_.push_back(Note(Record::Kind::Stop, voice));
    voices_.erase(voice);
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (!IsPlaying(voice)) return;
    Voice& v = voices_[voice];
    // Stored first, so that Note copies the new volume into this record and later ones.
    v.play.volume = std::clamp(volume, 0.0f, 1.0f);
    records_.push_back(Note(Record::Kind::Volume, voice));
}

bool RecordingAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    return it->second.play.loop || Time::unscaledTime() < it->second.endsAt;
}

std::vector<RecordingAudioBackend::Record> RecordingAudioBackend::Plays() const {
    std::vector<Record> out;
    for (const Record& r : records_)
        if (r.kind == Record::Kind::Play) out.push_back(r);
    return out;
}

int RecordingAudioBackend::PlayingCount() const {
    int n = 0;
    for (auto& [id, v] : voices_)
        if (IsPlaying(id)) ++n;
    return n;
}

void RecordingAudioBackend::Clear() {
    records_.clear();
    voices_.clear();
}

}  // namespace platform
