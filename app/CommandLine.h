#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// What the executable was asked to do; members hold the defaults.
struct Options {
    /// No window; fixed frame delta of 1/60 s. Also chosen when there is no display.
    bool headless = false;
    /// Frames to run; 0: until the game quits.
    std::int64_t frames = 0;
    std::string dataDir = "data";
    /// Empty: the default storage folder (under XDG_DATA_HOME).
    std::string saveDir;
    /// Package play mode 0..3 (editor simulation, offline, host, web); -1: the package settings'.
    int playMode = -1;
    /// Resource server root for host and web modes; empty: the package settings'.
    std::string server;
    /// Input replay to play in the game scene; empty: none.
    std::string replay;
    /// 1-based level to start at; 0: the replay's own level, or the player's.
    int level = 0;
    /// Start at the start-up scene, as a launch on a phone does (its resource
    /// check brings the package up); a replay begins once the game scene is open.
    bool fromLaunch = false;
    /// PNG of the last frame drawn, written before the program exits; empty: none.
    std::string screenshot;
    bool help = false;
};

/// One flag of the executable. `argument` is empty for a switch; `apply` checks
/// and stores the value, or fills `error` and returns false.
struct Flag {
    std::string name;
    std::string argument;
    std::string help;
    std::function<bool(Options&, const std::string& value, std::string& error)> apply;
};

/// Parses the executable's flags ("--flag value" or "--flag=value").
class CommandLine {
public:
    struct Result {
        Options options;
        bool ok = true;
        std::string error;  // one line, for stderr
    };

    /// The flag table: a new flag is one entry here.
    static const std::vector<Flag>& Flags();
    /// `args` without the program name.
    static Result Parse(const std::vector<std::string>& args);
    /// The --help text.
    static std::string Usage(std::string_view program);
};

}  // namespace game
