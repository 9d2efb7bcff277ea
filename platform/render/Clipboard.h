#pragma once
#include <functional>
#include <string>

namespace platform {

/// The system clipboard. The window connects it to the desktop's clipboard;
/// without a window the text is kept here only. Main thread only.
class Clipboard {
public:
    Clipboard() = delete;
    static void SetText(const std::string& text);
    /// The text last set through SetText.
    static const std::string& text();
    /// Where SetText also sends the text (the window's clipboard); null: nowhere.
    static void SetSink(std::function<void(const std::string&)> sink);
};

}  // namespace platform
