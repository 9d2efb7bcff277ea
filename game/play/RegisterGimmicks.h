#pragma once

namespace game {

/// Registers the level gimmicks (BrokenWall, ButtonEvent, Map27,
/// Map28ButtonEvent, EventWall, Test, Portal, Level25ButtonEvent,
/// WallWalkerAndJumper, ClimbOnWalls, Spring) with the component registry so
/// level data can place and set them, and lists the game's debug options on
/// the console once it starts. Safe to call more than once.
void RegisterGimmickComponents();

}  // namespace game
