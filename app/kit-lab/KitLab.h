#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/kit-lab/KitCallbacks.h"
#include "app/kit-lab/KitScript.h"
#include "platform/engine/SystemList.h"

namespace kitlab {

/// What the kit lab was asked to do; members hold the defaults.
struct KitLabOptions {
    bool headless = false;
    /// Steps to play; empty: none (a window run is then played by hand).
    std::string script;
    /// Empty: the default storage folder.
    std::string saveDir;
    /// The services settings; empty: every stand-in's defaults.
    std::string services;
    /// Where remote-configuration fetches read their document: a file or an
    /// http(s):// address; empty: as the services settings say.
    std::string remoteConfig;
    /// The app's read-only assets (the kit's configuration files are there);
    /// empty: the application's default, "StreamingAssets" beside the executable.
    std::string assets;
    /// Where the kit's backend requests go; empty: the backend settings' address.
    std::string backend;
    /// The lab's own data (its demo scenes).
    std::string dataDir = "data";
    /// 0: until the script quits (headless: one frame after its last step) or the window closes.
    std::int64_t frames = 0;
    /// PNG of the last frame drawn (window runs).
    std::string screenshot;
    bool help = false;
};

/// One flag: `argument` empty for a switch; `apply` checks and stores, or fills `error`.
struct KitLabFlag {
    std::string name;
    std::string argument;
    std::string help;
    std::function<bool(KitLabOptions&, const std::string& value, std::string& error)> apply;
};

/// The kit lab: creates the kit's facade as a game does, sets every callback
/// the facade holds to a recording one, plays a script of timed steps against
/// the services' stand-ins (in a window: over the kit's demo scene, with the
/// debug panel and the kit toast), and ends with one JSON summary line.
class KitLab {
public:
    static const std::vector<KitLabFlag>& Flags();
    /// Parses flags ("--flag value" or "--flag=value"); false with one line in *error.
    static bool Parse(const std::vector<std::string>& args, KitLabOptions& options, std::string* error);
    static std::string Usage(const std::string& program);

    /// The run's frame systems: the kit's (KitSystems) and, in a window, the drawing.
    static platform::SystemList Systems(bool windowed);

    /// Runs the lab; the process's exit code (0 done, 1 a failure, see the log).
    /// Prints the summary line to stdout.
    static int Run(const KitLabOptions& options);

    /// The summary's parts, in order: a later area of the kit adds its part here.
    struct SummaryPart {
        std::string key;
        std::function<nlohmann::json()> make;
    };
    static std::vector<SummaryPart> SummaryParts(const nlohmann::json& results, const KitCallbacks& callbacks);
};

}  // namespace kitlab
