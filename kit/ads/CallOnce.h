#pragma once
#include <functional>
#include <memory>
#include <utility>

namespace kit {

/// `f` made callable once: its copies share one slot, so the first call of
/// any copy runs it and every later call of any copy does nothing. A front
/// hands the caller's callback to several holders (its own field, the H5
/// unit's) and whichever answers first is the only answer. Empty stays empty.
/// Main thread only.
template <typename... Args>
std::function<void(Args...)> CallOnce(std::function<void(Args...)> f) {
    if (!f) return nullptr;
    auto slot = std::make_shared<std::function<void(Args...)>>(std::move(f));
    return [slot](Args... args) {
        auto g = std::move(*slot);
        *slot = nullptr;
        if (g) g(std::forward<Args>(args)...);
    };
}

}  // namespace kit
