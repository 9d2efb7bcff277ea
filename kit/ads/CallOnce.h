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

/// The two callbacks of one request, made so that only the first call of
/// either runs: after it, both (and their copies) do nothing. Empty stays empty.
template <typename... A, typename... B>
std::pair<std::function<void(A...)>, std::function<void(B...)>> CallOneOf(std::function<void(A...)> a,
                                                                          std::function<void(B...)> b) {
    auto answered = std::make_shared<bool>(false);
    std::function<void(A...)> first;
    std::function<void(B...)> second;
    if (a)
        first = [answered, a = std::move(a)](A... args) {
            if (std::exchange(*answered, true)) return;
            a(std::forward<A>(args)...);
        };
    if (b)
        second = [answered, b = std::move(b)](B... args) {
            if (std::exchange(*answered, true)) return;
            b(std::forward<B>(args)...);
        };
    return {std::move(first), std::move(second)};
}

}  // namespace kit
