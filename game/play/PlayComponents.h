#pragma once

namespace game {

/// The game's one registration entry point, called by app/ at start-up:
/// the level-play components (GameManager, Map, Player, ButtonListener, the
/// gimmicks), the screens, and every facility component the scenes and level
/// maps are made of (physics, animation, UI, camera, audio). Safe to call more
/// than once.
void RegisterPlayComponents();

}  // namespace game
