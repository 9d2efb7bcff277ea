#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace platform {

/// Finds an asset for a field of scene data: (C++ type wanted, address) -> asset or null.
using AssetResolver = std::function<std::shared_ptr<Object>(const std::type_info&, std::string_view address)>;

/// State while scene or template data is read: object ids, references to fix up
/// once every object exists, and errors (each naming the file and the object).
struct LoadContext {
    std::string file;
    std::string object;  // path of the object being read, for errors
    std::string field;
    std::map<std::string, GameObject*, std::less<>> ids;
    std::vector<std::function<void()>> fixups;
    std::vector<std::string> errors;
    void Error(std::string_view message);
};

/// Source-to-copy maps while Instantiate copies a tree: references into the
/// copied tree are remapped, references outside it are kept.
struct CopyContext {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
    GameObject* Remap(GameObject* p) const {
        auto it = objects.find(p);
        return it == objects.end() ? p : it->second;
    }
    template <typename T> T* Remap(T* p) const {
        if constexpr (std::is_base_of_v<GameObject, T>) {
            return static_cast<T*>(Remap(static_cast<GameObject*>(p)));
        } else {
            auto it = components.find(p);
            return it == components.end() ? p : static_cast<T*>(it->second);
        }
    }
};

/// A settable public field of a registered component type.
struct ComponentField {
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, LoadContext&)> read;
    std::function<void(Component&, const Component&, const CopyContext&)> copy;
};

using ComponentMethod = std::function<void(Component&)>;

/// A component type known by name: factory, fields and invokable methods.
struct ComponentType {
    std::string name;
    std::type_index cpp = typeid(void);
    std::function<std::unique_ptr<Component>()> make;
    std::vector<ComponentField> fields;
    std::map<std::string, ComponentMethod, std::less<>> methods;
    const ComponentField* FindField(std::string_view n) const;
    const ComponentMethod* FindMethod(std::string_view n) const;
};

// ---------------------------------------------------------------------------
// How each kind of field value reads from JSON and copies.

template <typename V, typename = void> struct FieldTraits;

template <typename V>
struct FieldTraits<V, std::enable_if_t<std::is_arithmetic_v<V> || std::is_enum_v<V>>> {
    static bool Read(V& v, const nlohmann::json& j, LoadContext& ctx) {
        if constexpr (std::is_same_v<V, bool>) {
            if (!j.is_boolean()) return ctx.Error("expected true or false"), false;
            v = j.get<bool>();
        } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
            if (!j.is_number_integer()) return ctx.Error("expected a whole number"), false;
            v = static_cast<V>(j.get<long long>());
        } else {
            if (!j.is_number()) return ctx.Error("expected a number"), false;
            v = static_cast<V>(j.get<double>());
        }
        return true;
    }
    static void Copy(V& dst, const V& src, const CopyContext&) { dst = src; }
};

template <> struct FieldTraits<std::string> {
    static bool Read(std::string& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_string()) return ctx.Error("expected a text"), false;
        v = j.get<std::string>();
        return true;
    }
    static void Copy(std::string& dst, const std::string& src, const CopyContext&) { dst = src; }
};

bool ReadVector(const nlohmann::json& j, float* out, int n, LoadContext& ctx, const char* keys);

template <> struct FieldTraits<Vector2> {
    static bool Read(Vector2& v, const nlohmann::json& j, LoadContext& ctx) { return ReadVector(j, &v.x, 2, ctx, "xy"); }
    static void Copy(Vector2& d, const Vector2& s, const CopyContext&) { d = s; }
};
template <> struct FieldTraits<Vector3> {
    static bool Read(Vector3& v, const nlohmann::json& j, LoadContext& ctx) { return ReadVector(j, &v.x, 3, ctx, "xyz"); }
    static void Copy(Vector3& d, const Vector3& s, const CopyContext&) { d = s; }
};
/// Rotations are written as Euler angles [x, y, z] in degrees.
template <> struct FieldTraits<Quaternion> {
    static bool Read(Quaternion& q, const nlohmann::json& j, LoadContext& ctx) {
        Vector3 e = q.eulerAngles();  // the {"y": ..} form keeps the other angles
        if (!ReadVector(j, &e.x, 3, ctx, "xyz")) return false;
        q = Quaternion::Euler(e);
        return true;
    }
    static void Copy(Quaternion& d, const Quaternion& s, const CopyContext&) { d = s; }
};
/// Colours are [r, g, b] or [r, g, b, a] (0..1), or "#RRGGBB" / "#RRGGBBAA".
template <> struct FieldTraits<Color> {
    static bool Read(Color& c, const nlohmann::json& j, LoadContext& ctx);
    static void Copy(Color& d, const Color& s, const CopyContext&) { d = s; }
};

/// Raw JSON, for settings with a shape of their own (state machines, curves).
template <> struct FieldTraits<nlohmann::json> {
    static bool Read(nlohmann::json& v, const nlohmann::json& j, LoadContext&) {
        v = j;
        return true;
    }
    static void Copy(nlohmann::json& d, const nlohmann::json& s, const CopyContext&) { d = s; }
};

template <typename V> struct FieldTraits<std::vector<V>> {
    static bool Read(std::vector<V>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) return ctx.Error("expected a list"), false;
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!FieldTraits<V>::Read(v[i], j[i], ctx)) return false;
        return true;
    }
    static void Copy(std::vector<V>& d, const std::vector<V>& s, const CopyContext& ctx) {
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) FieldTraits<V>::Copy(d[i], s[i], ctx);
    }
};

/// Finds the object a reference names: {"ref": "id"} (null for none).
/// Returns false on a bad or dangling reference (with an error in ctx).
bool ResolveObjectRef(const nlohmann::json& j, LoadContext& ctx, GameObject** out, std::string* componentType);
Component* FindComponentByTypeName(GameObject* go, std::string_view typeName);

template <typename T> struct RefTraits {
    // Reads a reference field into `slot` once all objects exist.
    static bool Read(std::function<void(T*)> assign, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) {
            assign(nullptr);
            return true;
        }
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
            return ctx.Error("expected a reference {\"ref\": \"id\"} or null"), false;
        auto where = ctx.object + "." + ctx.field;
        ctx.fixups.push_back([assign, j, &ctx, where]() {
            GameObject* go = nullptr;
            std::string compType;
            std::string saved = ctx.object;
            ctx.object = where;
            if (ResolveObjectRef(j, ctx, &go, &compType)) {
                if constexpr (std::is_same_v<T, GameObject>) {
                    assign(go);
                } else {
                    Component* c = compType.empty() ? static_cast<Component*>(go->GetComponent<T>())
                                                    : FindComponentByTypeName(go, compType);
                    T* t = dynamic_cast<T*>(c);
                    if (!t) ctx.Error("the referenced object has no component of the field's type");
                    assign(t);
                }
            }
            ctx.object = saved;
        });
        return true;
    }
};

template <typename T> struct FieldTraits<T*, std::enable_if_t<std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject>>> {
    static bool Read(T*& v, const nlohmann::json& j, LoadContext& ctx) {
        return RefTraits<T>::Read([&v](T* p) { v = p; }, j, ctx);
    }
    static void Copy(T*& d, T* const& s, const CopyContext& ctx) { d = ctx.Remap(s); }
};

template <typename T> struct FieldTraits<Handle<T>> {
    static bool Read(Handle<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        return RefTraits<T>::Read([&v](T* p) { v = p; }, j, ctx);
    }
    static void Copy(Handle<T>& d, const Handle<T>& s, const CopyContext& ctx) { d = ctx.Remap(s.get()); }
};

std::shared_ptr<Object> ResolveAsset(const std::type_info& type, std::string_view address);

/// Assets by address: "address" or {"asset": "address"}; null for none.
template <typename T> struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static bool Read(std::shared_ptr<T>& v, const nlohmann::json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        std::string address;
        if (j.is_string()) address = j.get<std::string>();
        else if (j.is_object() && j.contains("asset") && j["asset"].is_string()) address = j["asset"].get<std::string>();
        else return ctx.Error("expected an asset address"), false;
        v = std::dynamic_pointer_cast<T>(ResolveAsset(typeid(T), address));
        if (!v) return ctx.Error("no asset of the field's type at '" + address + "'"), false;
        return true;
    }
    static void Copy(std::shared_ptr<T>& d, const std::shared_ptr<T>& s, const CopyContext&) { d = s; }
};

// ---------------------------------------------------------------------------

class ComponentRegistry;

template <typename T> class TypeBuilder {
public:
    TypeBuilder(ComponentRegistry& r, ComponentType& t) : registry_(r), type_(t) {}
    /// A public field settable from data and copied by Instantiate.
    template <typename V> TypeBuilder& Field(std::string name, V T::*member) {
        ComponentField f;
        f.name = std::move(name);
        f.read = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
            return FieldTraits<V>::Read(static_cast<T&>(c).*member, j, ctx);
        };
        f.copy = [member](Component& d, const Component& s, const CopyContext& ctx) {
            FieldTraits<V>::Copy(static_cast<T&>(d).*member, static_cast<const T&>(s).*member, ctx);
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }
    /// A method reachable by name (Invoke, button events in data).
    TypeBuilder& Method(std::string name, void (T::*m)()) {
        type_.methods[std::move(name)] = [m](Component& c) { (static_cast<T&>(c).*m)(); };
        return *this;
    }
    /// Takes over the fields and methods of a registered base type.
    template <typename B> TypeBuilder& Base();

private:
    ComponentRegistry& registry_;
    ComponentType& type_;
};

/// Maps component type names to factories and field lists, so scene and
/// template data can make any registered component and set its public fields.
class ComponentRegistry {
public:
    static ComponentRegistry& Get();

    /// Registers T under `name` (again: replaces). Only default-constructible types.
    template <typename T> TypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        auto t = std::make_unique<ComponentType>();
        t->name = name;
        t->cpp = typeid(T);
        t->make = [] { return std::unique_ptr<Component>(new T()); };
        return TypeBuilder<T>(*this, Insert(std::move(t)));
    }
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* FindByCpp(const std::type_info& type) const;
    template <typename T> const ComponentType* Find() const { return FindByCpp(typeid(T)); }

    void SetAssetResolver(AssetResolver r) { resolver_ = std::move(r); }
    const AssetResolver& assetResolver() const { return resolver_; }

private:
    ComponentType& Insert(std::unique_ptr<ComponentType> t);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    std::unordered_map<std::type_index, ComponentType*> byCpp_;
    AssetResolver resolver_;
};

template <typename T>
template <typename B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    if (const ComponentType* base = registry_.template Find<B>()) {
        type_.fields.insert(type_.fields.begin(), base->fields.begin(), base->fields.end());
        for (auto& [n, m] : base->methods) type_.methods.emplace(n, m);
    }
    return *this;
}

/// Registers the engine's own components (Transform is built in).
void RegisterEngineComponents();

}  // namespace platform
