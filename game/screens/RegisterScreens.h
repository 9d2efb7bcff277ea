#pragma once

namespace game {

/// Registers every screen and start-up component with the component registry
/// (the screen base and toast first, then the result screen, the start-up,
/// resource check, main page, settings, in-game and store screens and the
/// button press animation), so scene data can make them. Later calls do nothing.
void RegisterScreens();

}  // namespace game
