/*
 * Holds the running flag and queues the actions that wait for Start.
 */
#include "platform/console/DebugConsole.h"

#include <vector>

#include "platform/core/Log.h"

namespace platform {
namespace {
bool gRunning = false;
std::vector<std::function<void()>>& Pending() {
    static std::vector<std::function<void()>> p;
    return p;
}
}  // namespace

void DebugConsole::Start() {
    if (gRunning) return;
    gRunning = true;
    Log::Info("Debug console started");
    // The queue is emptied before its actions run. As gRunning is already true, an action that
    // calls WhenStarted runs its callback at once instead of queueing it.
    auto pending = std::move(Pending());
    Pending().clear();
    for (auto& f : pending)
        if (f) f();
}

bool DebugConsole::isRunning() { return gRunning; }

void DebugConsole::WhenStarted(std::function<void()> f) {
    if (!f) return;
    if (gRunning) f();
    else Pending().push_back(std::move(f));
}

void DebugConsole::Reset() {
    gRunning = false;
    Pending().clear();
}

}  // namespace platform
