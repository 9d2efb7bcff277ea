/*
 * Finds component types by name or C++ type, and turns JSON values into vectors, colours and
 * object references. Insert keeps two indexes in step: byName_ owns the types, while byCpp_ holds
 * plain pointers to them. The readers report a bad value through the LoadContext and return false.
 * References are looked up in ctx.ids, so an object must be entered there before anything that
 * refers to it is resolved.
 */
#include "platform/engine/ComponentRegistry.h"

#include <cstdlib>

#include "platform/engine/Transform.h"

namespace platform {

using nlohmann::json;

// The result points into the type's own fields, so it is good only while those are left in place.
const ComponentField* ComponentType::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const ComponentMethod* ComponentType::FindMethod(std::string_view n) const {
    auto it = methods.find(n);
    return it == methods.end() ? nullptr : &it->second;
}

ComponentRegistry& ComponentRegistry::Get() {
    static ComponentRegistry* r = new ComponentRegistry();  // outlives static destructors
    return *r;
}

ComponentType& ComponentRegistry::Insert(std::unique_ptr<ComponentType> t) {
    auto it = byName_.find(t->name);
    if (it != byName_.end()) {
        // Replace in place: live components point at their type.
        ComponentType* old = it->second.get();
        // Must come before the move, which overwrites old->cpp, the key of this entry. The entry
        // is erased only if it still leads to this type, since another name may have been
        // registered for the same C++ type later.
        if (auto c = byCpp_.find(old->cpp); c != byCpp_.end() && c->second == old) byCpp_.erase(c);
        *old = std::move(*t);
        byCpp_[old->cpp] = old;
        return *old;
    }
    // Taken first because t is null once moved. The type itself stays at the same address when
    // ownership passes to the map, so the pointer in byCpp_ remains valid.
    ComponentType* raw = t.get();
    byCpp_[raw->cpp] = raw;
    byName_[raw->name] = std::move(t);
    return *raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::FindByCpp(const std::type_info& type) const {
    auto it = byCpp_.find(std::type_index(type));
    return it == byCpp_.end() ? nullptr : it->second;
}

std::shared_ptr<Object> ResolveAsset(const std::type_info& type, std::string_view address) {
    const AssetResolver& r = ComponentRegistry::Get().assetResolver();
    return r ? r(type, address) : nullptr;
}

// keys names one axis per element and needs at least n characters. With "xyz" and n of 3, {"y": 2}
// changes only out[1]. Elements are written as they are read, so out may be partly changed when
// this returns false.
bool ReadVector(const json& j, float* out, int n, LoadContext& ctx, const char* keys) {
    if (j.is_array()) {
        if (static_cast<int>(j.size()) != n) return ctx.Error("expected a list of " + std::to_string(n) + " numbers"), false;
        for (int i = 0; i < n; ++i) {
            if (!j[i].is_number()) return ctx.Error("expected numbers"), false;
            out[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        for (int i = 0; i < n; ++i) {
            std::string k(1, keys[i]);
            if (!j.contains(k)) continue;  // a missing axis keeps its value
            if (!j[k].is_number()) return ctx.Error("expected a number for " + k), false;
            out[i] = j[k].get<float>();
        }
        return true;
    }
    return ctx.Error("expected a list of " + std::to_string(n) + " numbers"), false;
}

bool FieldTraits<Color>::Read(Color& c, const json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if ((s.size() != 6 && s.size() != 8) || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""), false;
        // Each channel is two hex digits: "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and
        // 0, with alpha 1 as no fourth pair is present. The digits were checked above, so strtol
        // meets only valid ones.
        auto byte = [&](int i) { return static_cast<float>(std::strtol(s.substr(i * 2, 2).c_str(), nullptr, 16)) / 255.0f; };
        c = Color(byte(0), byte(1), byte(2), s.size() == 8 ? byte(3) : 1.0f);
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // The preset 1 stays as alpha for a list of three. List numbers are used as given, without
        // the division by 255 that hex pairs get.
        float v[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return ctx.Error("expected colour numbers"), false;
            v[i] = j[i].get<float>();
        }
        c = Color(v[0], v[1], v[2], v[3]);
        return true;
    }
    return ctx.Error("expected a colour [r, g, b, a] or \"#RRGGBBAA\""), false;
}

bool ResolveObjectRef(const json& j, LoadContext& ctx, GameObject** out, std::string* componentType) {
    // The caller must already know that j holds a string under "ref"; it is not tested here.
    std::string id = j["ref"].get<std::string>();
    auto it = ctx.ids.find(id);
    if (it == ctx.ids.end()) return ctx.Error("reference to unknown id '" + id + "'"), false;
    *out = it->second;
    // Without a "component" entry, componentType keeps what the caller put in it.
    if (j.contains("component")) {
        if (!j["component"].is_string()) return ctx.Error("'component' must be a type name"), false;
        *componentType = j["component"].get<std::string>();
    }
    return true;
}

Component* FindComponentByTypeName(GameObject* go, std::string_view typeName) {
    if (!go) return nullptr;
    // The transform is taken straight from the object, without searching the component list.
    if (typeName == "Transform") return go->transform();
    // The first match in list order wins. Components waiting to be destroyed are passed over, so a
    // replacement added in the same frame is found instead.
    for (auto& c : go->components())
        if (c->type() && c->type()->name == typeName && !c->destroyQueued()) return c.get();
    return nullptr;
}

void RegisterEngineComponents() {}

}  // namespace platform
