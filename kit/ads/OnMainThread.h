#pragma once
#include <any>
#include <type_traits>
#include <utility>

#include "kit/core/Loom.h"
#include "platform/engine/Handle.h"

namespace kit {

/// A network event handler that may be called on any thread: it queues
/// `handler` on `target` for the main thread through the dispatcher, with its
/// arguments copied, and the queued call is skipped once `target` is destroyed.
/// Nothing of the event touches kit state before it reaches the main thread.
/// Make it on the main thread (it takes a handle of `target`).
template <typename T, typename... Args>
auto OnMainThread(T* target, void (T::*handler)(Args...)) {
    platform::Handle<T> handle(target);
    return [handle, handler](const std::decay_t<Args>&... args) {
        // Off the main thread the handle is only copied; it is read on the main thread.
        Loom::QueueOnMainThread([handle, handler, args...](const std::any&) {
            if (T* t = handle.get()) (t->*handler)(args...);
        });
    };
}

/// The same for a handler written in place: `f(T&, args...)` runs on the main
/// thread while `target` lives.
template <typename T, typename F>
auto OnMainThreadDo(T* target, F f) {
    platform::Handle<T> handle(target);
    return [handle, f](const auto&... args) {
        Loom::QueueOnMainThread([handle, f, args...](const std::any&) {
            if (T* t = handle.get()) f(*t, args...);
        });
    };
}

}  // namespace kit
