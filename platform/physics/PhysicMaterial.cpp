/*
 * Builds surface materials from JSON settings and works out the one value that two touching
 * surfaces share. FromJson starts from the default settings, overwrites those it finds, and gives
 * up at the first bad key or value, so a caller gets a complete material or null.
 */
#include "platform/physics/PhysicMaterial.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

bool ReadCombine(const nlohmann::json& j, PhysicMaterialCombine* out) {
    static const std::pair<const char*, PhysicMaterialCombine> names[] = {
        {"Average", PhysicMaterialCombine::Average},
        {"Minimum", PhysicMaterialCombine::Minimum},
        {"Multiply", PhysicMaterialCombine::Multiply},
        {"Maximum", PhysicMaterialCombine::Maximum},
    };
    if (!j.is_string()) return false;
    for (auto& [n, v] : names)
        if (j.get<std::string>() == n) return *out = v, true;
    return false;
}

}  // namespace

std::shared_ptr<PhysicMaterial> PhysicMaterial::FromJson(const nlohmann::json& j, std::string* error) {
    auto fail = [&](std::string m) {
        if (error) *error = std::move(m);
        return std::shared_ptr<PhysicMaterial>();
    };
    if (!j.is_object()) return fail("a physic material is an object of settings");
    auto m = std::make_shared<PhysicMaterial>();
    for (auto& [key, value] : j.items()) {
        // Points at the field a numeric key stands for, so the three share one check; null sends
        // other keys on to the branches below.
        float* number = key == "dynamicFriction" ? &m->dynamicFriction
                        : key == "staticFriction" ? &m->staticFriction
                        : key == "bounciness"     ? &m->bounciness
                                                  : nullptr;
        if (number) {
            if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0)
                return fail("'" + key + "' must be a number of at least 0");
            *number = value.get<float>();
        } else if (key == "frictionCombine" || key == "bounceCombine") {
            if (!ReadCombine(value, key == "frictionCombine" ? &m->frictionCombine : &m->bounceCombine))
                return fail("'" + key + "' must be Average, Minimum, Multiply or Maximum");
        } else if (key == "name") {
            if (!value.is_string()) return fail("'name' must be a text");
            m->set_name(value.get<std::string>());
        } else {
            return fail("unknown physic material setting '" + key + "'");
        }
    }
    // The loop checks just the lower bound; this upper one applies to bounciness alone, so
    // friction may exceed 1.
    if (m->bounciness > 1) return fail("'bounciness' must be at most 1");
    return m;
}

float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    // Relies on the enumerators being declared in rising rank. Friction 0.6 with Average against
    // 0.2 with Minimum picks Minimum and gives 0.2, not the mean 0.4.
    switch (std::max(modeA, modeB)) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    // Reached just for a value outside the enumerators, such as one cast from an integer.
    return (a + b) * 0.5f;
}

}  // namespace platform
