#pragma once

namespace game {

/// Registers the screen components (UI, ToastUI) with the component registry,
/// so scenes and templates can make them. Safe to call more than once.
void RegisterScreenComponents();

}  // namespace game
