#pragma once
#include <cstdint>
#include <string>

namespace platform {

/// Base of everything the engine names: objects, components, assets.
/// Each instance gets a process-unique id; copies get a new id.
class Object {
public:
    Object();
    explicit Object(std::string name);
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object() = default;

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    std::int64_t GetInstanceID() const { return id_; }

private:
    static std::int64_t NextId();
    std::string name_;
    std::int64_t id_;
};

}  // namespace platform
