#pragma once
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace platform {

class RecordingAudioBackend;

/// The back end every AudioSource plays through, chosen at start-up. Until one
/// is chosen it is a recording back end, so headless runs and tests need no
/// set-up. Main thread only.
class AudioOutput {
public:
    AudioOutput() = delete;

    static AudioBackend& Get();
    /// Takes over `backend` (null: a fresh recording back end). Voices of the
    /// previous back end end with it.
    static void Use(std::unique_ptr<AudioBackend> backend);
    /// Switches to a fresh recording back end and returns it (tests).
    static RecordingAudioBackend& UseRecording();
    /// Windowed runs open the SDL mixer (falling back to recording, logged,
    /// when no device opens); headless runs record.
    static void ChooseForRun(bool windowed);
};

}  // namespace platform
