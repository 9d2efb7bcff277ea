/*
 * Registers the audio component and one loader for both sound kinds. The loader is shared because
 * it chooses the parser from the path it receives.
 */
#include "platform/audio/AudioSetup.h"

#include "platform/assets/AssetTypes.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/audio/AudioSource.h"

namespace platform {

void AudioSetup::Register() {
    AudioSource::Register();
    auto load = [](std::string_view bytes, const std::string& path) { return AudioClipLoader::Load(bytes, path); };
    AssetTypes::Register<AudioClip>(".wav", load);
    AssetTypes::Register<AudioClip>(".ogg", load);
}

}  // namespace platform
