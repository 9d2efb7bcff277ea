#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace game {

/// The game's sound-effect player. When created it keeps its object across
/// scene loads and registers itself as GameSet's `audioManager` (the newest
/// wins). Reach it through GameSet::instance().PlayAudio, which is safe before
/// any player exists.
class AudioManager : public platform::Component {
public:
    /// The source every sound plays on; set in the scene.
    platform::Handle<platform::AudioSource> source;

    void Awake() override;
    /// One-shot of `clip` at full volume while the sound switch is on; the
    /// button and close-button sounds (the same clip objects the resource
    /// manager gives for their names) also ask GameSet for a vibration.
    void PlayAudio(std::shared_ptr<platform::AudioClip> clip);

    /// Registers AudioManager with the ComponentRegistry (field "source").
    static void Register();
};

}  // namespace game
