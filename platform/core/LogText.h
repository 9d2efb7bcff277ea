#pragma once
#include <string>
#include <string_view>

namespace platform {

/// Outside text as a log line may hold it: control bytes (NUL, CR, ESC...)
/// as \xNN, so a value can neither end a line nor drive a terminal.
std::string LogText(std::string_view text);

}  // namespace platform
