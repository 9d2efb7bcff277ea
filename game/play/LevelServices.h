#pragma once
#include <string>

namespace platform {
class GameObject;
}

namespace game {

class GameManager;
class Matter;
struct UserData;

/// What level play reaches through the game state, in one place: the running
/// level, the record, the configuration asset, sounds and templates by name.
/// Each read may give null (no level yet, no configuration loaded).
class LevelServices {
public:
    /// The game manager of the running game scene, or null.
    static GameManager* Manager();
    static UserData* Record();
    static const Matter* Config();
    /// Plays the clip of that name through the sound player (silent with sound off
    /// or when the clip or the player is missing).
    static void PlayClip(const std::string& clipName);
    /// Root of the template of that name in the resource package, or null (logged).
    static platform::GameObject* Template(const std::string& name);
};

}  // namespace game
