#pragma once

namespace platform {

/// Makes sound known to the engine: the AudioSource component for scene data
/// and the ".wav" and ".ogg" asset kinds for packages. Call once at start-up,
/// before scenes or packages load; calling again changes nothing.
class AudioSetup {
public:
    AudioSetup() = delete;
    static void Register();
};

}  // namespace platform
