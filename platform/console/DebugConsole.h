#pragma once
#include <functional>

namespace platform {

/// The in-game debug console's life: started once by the game when its
/// configuration asks for it. Its options are in OptionsRegistry; the panel that
/// shows them draws only while the console runs. Main thread only.
class DebugConsole {
public:
    DebugConsole() = delete;

    /// Starts the console; a second call does nothing.
    static void Start();
    static bool isRunning();
    /// Runs `f` once the console has started (at once when it runs already);
    /// the place for options objects to register themselves.
    static void WhenStarted(std::function<void()> f);
    /// Stops it and forgets pending start actions (tests).
    static void Reset();
};

}  // namespace platform
