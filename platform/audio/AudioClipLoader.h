#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace platform {

/// Reads sound files without an audio device, so clips load the same way in
/// headless runs, tests and the window.
///  - WAV (RIFF/WAVE): integer PCM of 8, 16, 24 or 32 bits and 32-bit float,
///    plain or in the extensible layout, are decoded to samples. A data chunk
///    that claims more bytes than the file has is cut to the whole frames present.
///  - OGG (Vorbis): the pages are walked for the stream's layout and length
///    (last granule position / rate); samples are left to the back end that plays it.
/// Bad data gives null and the reason in *error; nothing is logged here.
class AudioClipLoader {
public:
    AudioClipLoader() = delete;

    static std::shared_ptr<AudioClip> LoadWav(std::string_view bytes, std::string name, std::string* error = nullptr);
    static std::shared_ptr<AudioClip> LoadOgg(std::string_view bytes, std::string name, std::string* error = nullptr);
    /// By the path's extension (".wav", ".ogg"); the clip is named after the
    /// path's file name without folder and extension. Logs one error on failure.
    static std::shared_ptr<AudioClip> Load(std::string_view bytes, const std::string& path);
};

}  // namespace platform
