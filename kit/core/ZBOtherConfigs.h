#pragma once
#include <functional>
#include <string>

namespace kit {

/// Switches the kit reads from remote configuration.
///
/// Remote texts are read through one reader, (key, default) -> text, that the
/// owner of remote configuration installs with SetRemoteConfigReader (the
/// services' stand-in, later the analytics manager's typed read). Without a
/// reader, and so before any fetch, every read gives its default. Any thread.
class ZBOtherConfigs {
public:
    ZBOtherConfigs() = delete;

    /// Remote key of the debug-log switch, and its default.
    static constexpr const char* DebugLogKey = "zb_debug_log";
    static constexpr const char* DebugLogDefault = "off";

    /// The kit's debug-log switch: the remote text under DebugLogKey equals
    /// the switch on-value. A read made from inside the reader itself (the
    /// reader logging) answers false rather than recursing.
    static bool IsDebugLog();

    using RemoteConfigReader = std::function<std::string(const std::string& key, const std::string& defaultValue)>;
    /// Installs the remote reader; null removes it (defaults again).
    static void SetRemoteConfigReader(RemoteConfigReader reader);
    /// The remote text under `key` through the installed reader, else `defaultValue`.
    static std::string GetRemoteConfigStr(const std::string& key, const std::string& defaultValue);
};

}  // namespace kit
