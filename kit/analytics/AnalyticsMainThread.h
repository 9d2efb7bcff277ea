#pragma once
// How the analytics manager's files hand a client's callback to the main
// thread. Included only by the manager's own sources.
#include <any>
#include <functional>
#include <utility>

#include "kit/analytics/ZBAnalyticsManager.h"
#include "kit/core/Loom.h"

namespace kit::analytics_main {

/// Queues `action` for the main thread: every client callback goes this way.
inline void OnMain(std::function<void()> action) {
    Loom::QueueOnMainThread([action = std::move(action)](const std::any&) { action(); });
}

/// As OnMain, with the manager; only a manager that is still the instance
/// acts on a late callback.
template <typename F>
void OnMainWithInstance(F f) {
    OnMain([f = std::move(f)] {
        if (auto* m = ZBAnalyticsManager::Instance()) f(*m);
    });
}

}  // namespace kit::analytics_main
