#pragma once
#include <cstdint>
#include <vector>

#include "platform/console/OptionsContainer.h"

namespace game {

/// The game's options on the debug console: Level jumps to a level, SwitchUI
/// shows or hides the in-game interface groups. Both read and write the player
/// record of the game state; neither saves it. Main thread only.
class DebugOptions : public platform::OptionsContainer {
public:
    /// The one shared instance, made on first use; lives for the process.
    static DebugOptions& Current();
    /// Lists Current on the console's options once the console has started
    /// (at once when it runs already). Safe to call more than once.
    static void RegisterWithConsole();

    /// The record's level index.
    std::int32_t Level() const;
    /// Stores `value` as the level index and loads the game scene, when it is an
    /// index of the configured level list; anything else is refused with a log
    /// line and changes nothing. Returns whether it was taken.
    bool SetLevel(std::int32_t value);
    /// The record's interface switch.
    bool SwitchUI() const;
    /// Stores the switch and sets the alpha of every canvas group of the running
    /// level's AllCa, in order: 1 for true, 0 for false.
    void SetSwitchUI(bool value);

    /// Level (category "数值") and SwitchUI, in that order.
    std::vector<platform::OptionProperty> Properties() override;

private:
    DebugOptions() = default;
};

}  // namespace game
