/*
 * Keeps the last text set and passes it on to a sink, if one is connected.
 */
#include "platform/render/Clipboard.h"

namespace platform {

namespace {

struct ClipboardState {
    std::string text;
    std::function<void(const std::string&)> sink;
};

ClipboardState& TheClipboard() {
    static ClipboardState state;
    return state;
}

}  // namespace

void Clipboard::SetText(const std::string& text) {
    ClipboardState& c = TheClipboard();
    // Stored before the sink runs, so a sink that calls text() already reads the new value.
    c.text = text;
    if (c.sink) c.sink(text);
}

const std::string& Clipboard::text() { return TheClipboard().text; }

void Clipboard::SetSink(std::function<void(const std::string&)> sink) { TheClipboard().sink = std::move(sink); }

}  // namespace platform
