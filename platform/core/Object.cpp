/*
 * Hands out ids from one atomic counter that starts at 1; constructors, the copy constructor
 * included, each draw a fresh one.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace platform {

std::int64_t Object::NextId() {
    static std::atomic<std::int64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Object::Object() : id_(NextId()) {}
Object::Object(std::string name) : name_(std::move(name)), id_(NextId()) {}
Object::Object(const Object& other) : name_(other.name_), id_(NextId()) {}
Object& Object::operator=(const Object& other) {
    // The id is left alone: assignment does not change which instance this is.
    name_ = other.name_;
    return *this;
}

}  // namespace platform
