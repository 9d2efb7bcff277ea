#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace kit {

/// The kit's log: silent unless the debug-log switch (ZBOtherConfigs::IsDebugLog,
/// asked at every call) is on; lines go to the engine log. Any thread.
class ZBDebugger {
public:
    ZBDebugger() = delete;

    static constexpr const char* Tag = "ZBSDK";
    /// Longest message written as one line; longer ones are written in pieces.
    static constexpr std::size_t kPieceLength = 1000;

    static void LogDebug(std::string_view content);
    static void LogWarning(std::string_view content);
    static void LogError(std::string_view content);
    /// Switches the engine's own log output on or off, whatever the switch says.
    static void SetEngineLogger(bool _logEnable);

    /// The lines LogLong writes for `message`: one line up to kPieceLength
    /// characters, else numbered pieces of kPieceLength characters (Unicode
    /// characters; a piece never ends inside one, invalid bytes count one each).
    static std::vector<std::string> LogLines(std::string_view message, std::string_view tag);

private:
    static void LogLong(std::string_view message, std::string_view tag);
};

}  // namespace kit
