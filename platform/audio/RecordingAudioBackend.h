#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

/// A back end that plays nothing and writes down what it was asked: each play,
/// stop and volume change with the game time and frame it happened at. A voice
/// "sounds" for its clip's length of unscaled time, or until stopped when it loops.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Record {
        enum class Kind { Play, Stop, Volume };
        Kind kind = Kind::Play;
        VoiceId voice = 0;
        std::string clip;          // the clip's name
        std::int64_t clipId = 0;   // the clip's instance id (identity of the asset)
        float volume = 0;
        bool loop = false;
        bool oneShot = false;
        std::string source;
        double time = 0;           // game time
        std::int64_t frame = 0;
    };

    VoiceId Play(const AudioPlay& play) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

    const std::vector<Record>& records() const { return records_; }
    /// The play records only, in order.
    std::vector<Record> Plays() const;
    /// Voices sounding now.
    int PlayingCount() const;
    void Clear();

private:
    struct Voice {
        Record play;
        double endsAt = 0;  // unscaled time; ignored when looping
    };
    Record Note(Record::Kind kind, VoiceId voice) const;

    std::vector<Record> records_;
    std::unordered_map<VoiceId, Voice> voices_;
};

}  // namespace platform
