/*
 * Writes the kit's messages to the engine log while the debug-log switch is on. Debug messages go
 * through LogLines, which cuts long ones into numbered pieces; warnings and errors go out as one
 * line of whatever length. With the switch off, nothing is split or formatted.
 */
#include "kit/core/ZBDebugger.h"

#include <spdlog/fmt/fmt.h>

#include "kit/core/ZBOtherConfigs.h"
#include "platform/core/Log.h"

namespace kit {
namespace {

// Length of the UTF-8 character starting at s[i]; 1 for a byte that starts none.
std::size_t CharLength(std::string_view s, std::size_t i) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xE4 is 1110 0100, so 3. The checks below fall
    // back to 1 for a cut-off or malformed sequence, so the result is at least 1 and the loop in
    // LogLines moves forward.
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) return 1;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

}  // namespace

std::vector<std::string> ZBDebugger::LogLines(std::string_view message, std::string_view tag) {
    std::vector<std::string> lines;
    std::vector<std::string_view> pieces;
    std::size_t start = 0, chars = 0;
    for (std::size_t i = 0; i < message.size();) {
        // Tested before the next character is taken, so a cut happens only when more text follows:
        // 1000 characters stay one line, 1001 give pieces of 1000 and 1.
        if (chars == kPieceLength) {
            pieces.push_back(message.substr(start, i - start));
            start = i;
            chars = 0;
        }
        i += CharLength(message, i);
        ++chars;
    }
    if (pieces.empty()) {
        lines.push_back(fmt::format("[{}] {}", tag, message));
        return lines;
    }
    pieces.push_back(message.substr(start));
    for (std::size_t n = 0; n < pieces.size(); ++n) lines.push_back(fmt::format("[{}#{}] {}", tag, n + 1, pieces[n]));
    return lines;
}

void ZBDebugger::LogLong(std::string_view message, std::string_view tag) {
    for (const auto& line : LogLines(message, tag)) platform::Log::Info(line);
}

void ZBDebugger::LogDebug(std::string_view content) {
    if (ZBOtherConfigs::IsDebugLog()) LogLong(content, Tag);
}

void ZBDebugger::LogWarning(std::string_view content) {
    if (ZBOtherConfigs::IsDebugLog()) platform::Log::Warning(fmt::format("[{}] warning: {}", Tag, content));
}

void ZBDebugger::LogError(std::string_view content) {
    if (ZBOtherConfigs::IsDebugLog()) platform::Log::Error(fmt::format("[{}] error: {}", Tag, content));
}

void ZBDebugger::SetEngineLogger(bool _logEnable) { platform::Log::SetEnabled(_logEnable); }

}  // namespace kit
