#pragma once

namespace game {

/// Registers the level-play components (GameManager, Map, Player,
/// ButtonListener), the result screen, and every facility component the game
/// scene and the level maps are made of (physics, animation, UI, camera,
/// audio, screens). Safe to call more than once.
void RegisterPlayComponents();

}  // namespace game
