#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

/// The folder where the engine keeps stored preferences and save files.
///
/// The executable sets it once at start (SetRoot); until then, or after
/// SetRoot(""), it is the default: $XDG_DATA_HOME/trick-levels when
/// XDG_DATA_HOME is set to an absolute path, else ~/.local/share/trick-levels
/// (read from the environment when first needed, then kept).
/// The folder is created only when something is written (EnsureExists).
/// Thread-safe.
class StorageFolder {
public:
    StorageFolder() = delete;

    /// Sets the folder (made absolute against the current folder); "" restores
    /// the default. Every call bumps Generation(), so caches of PlayerPrefs and
    /// SaveFile know to re-read from the new place.
    static void SetRoot(const std::string& path);
    /// Marks the folder now set as one removed at the end of the run (a
    /// replay's own): its writes stay whole against a killed process but skip
    /// the waits that only make them outlast a power loss. SetRoot clears it.
    static void SetThrowaway(bool throwaway);
    static bool throwaway();
    /// The folder in use, absolute.
    static std::string Root();
    /// The default folder, computed from the environment now.
    static std::string DefaultRoot();
    /// Root() / name.
    static std::string PathFor(std::string_view name);
    /// Creates the folder (and its parents) when missing. On failure returns
    /// false with the reason in *error; does not log.
    static bool EnsureExists(std::string* error = nullptr);
    /// Changes on every SetRoot.
    static std::uint64_t Generation();
};

}  // namespace platform
