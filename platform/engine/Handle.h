#pragma once
#include <memory>

namespace platform {

/// Liveness token of an engine object: handles watch it and read as null once
/// the object is gone. Held by value in GameObject and Component.
class AliveToken {
public:
    AliveToken() : token_(std::make_shared<char>(0)) {}
    AliveToken(const AliveToken&) : token_(std::make_shared<char>(0)) {}  // a copy is a new object
    AliveToken& operator=(const AliveToken&) { return *this; }
    std::weak_ptr<char> Watch() const { return token_; }
    /// Ends the object's life for its handles before the memory goes (destruction order).
    void Kill() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

/// A reference to an engine object across time: reads as null once the object
/// is destroyed, so delayed calls, tweens and callbacks never reach freed memory.
/// Main thread only, like the objects themselves.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) { Reset(p); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& o) : ptr_(o.get()), watch_(o.watch()) {}

    Handle& operator=(T* p) { Reset(p); return *this; }
    void Reset(T* p = nullptr) {
        ptr_ = p;
        watch_ = p ? p->aliveToken().Watch() : std::weak_ptr<char>();
    }

    T* get() const { return ptr_ && !watch_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    const std::weak_ptr<char>& watch() const { return watch_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> watch_;
};

}  // namespace platform
