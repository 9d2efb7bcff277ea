/*
 * Turns JSON documents into object trees and copies such trees. Build reads the entries
 * recursively into a store, gathering ids and fixups in a LoadContext, and runs the fixups once
 * all objects exist; Transfer then moves a finished store into another scene. Reading stops at the
 * first error, and a failed Build empties the store. A template keeps one root in a store of its
 * own; a "template" entry and the Instantiate functions both copy trees through CloneInto, and
 * CopyTree adds the parent, the pose and the placing in the scene.
 */
#include "platform/engine/SceneData.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/core/ParsedJsonCache.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GameObjectTemplate.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"

namespace platform {
namespace {

using nlohmann::json;

// ReadObject refuses any key not listed here, so a new key has to be added to this set as well as
// read there.
const std::set<std::string, std::less<>> kObjectKeys = {"name", "id", "tag", "layer", "active", "position",
                                                       "rotation", "scale", "components", "children", "template"};

// Applies the members of `j` to `c` and stops at the first failure. Members applied before that
// stay applied; Build throws them away with the whole store.
bool ReadComponentFields(Component& c, const ComponentType& type, const json& j, LoadContext& ctx) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        ctx.field = key;
        if (key == "enabled") {
            // Error returns nothing, so the comma expression is what makes this return false.
            if (!it->is_boolean()) return ctx.Error("'enabled' must be true or false"), false;
            c.set_enabled(it->get<bool>());
            continue;
        }
        const ComponentField* f = type.FindField(key);
        if (!f) return ctx.Error("unknown field '" + key + "' of " + type.name), false;
        // The reader's failure is passed on without a message from here; if none was recorded,
        // Build reports "bad data".
        if (!f->read(c, *it, ctx)) return false;
    }
    // Later errors about the object must not name the last field read here.
    ctx.field.clear();
    return true;
}

// Copies `original`'s tree into `store` (not live: no lifecycle) with every
// registered component and field; `copy` maps sources to copies.
GameObject* CloneInto(const GameObject* original, Scene& store, CopyContext& copy) {
    // Sources with their copies, a parent before its children. Three passes follow: objects,
    // components, field values.
    std::vector<std::pair<const GameObject*, GameObject*>> pairs;
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<GameObject*(const GameObject*, Transform*)> clone = [&](const GameObject* src, Transform* p) {
        GameObject* dst = GameObject::Create(src->name(), &store);
        dst->set_tag(src->tag());
        dst->set_layer(src->layer());
        dst->SetActive(src->activeSelf());
        if (p) dst->transform()->SetParent(p, false);
        // Local values are copied as they are. The root is cloned without a parent, so the pose it
        // had through the original's parent is lost here; CopyTree restores it where wanted.
        dst->transform()->set_localPosition(src->transform()->localPosition());
        dst->transform()->set_localRotation(src->transform()->localRotation());
        dst->transform()->set_localScale(src->transform()->localScale());
        copy.objects[src] = dst;
        copy.components[src->transform()] = dst->transform();  // Transform fields remap too
        pairs.emplace_back(src, dst);
        for (Transform* c : src->transform()->children()) clone(c->gameObject(), dst->transform());
        return dst;
    };
    GameObject* root = clone(original, nullptr);
    std::vector<std::pair<const Component*, Component*>> comps;
    for (auto& [src, dst] : pairs) {
        for (auto& c : src->components()) {
            // The copy already has its transform, filled in the first pass.
            if (dynamic_cast<Transform*>(c.get())) continue;
            if (!c->type()) {
                Log::Warningf("component {} on '{}' is not registered and is not copied", c->TypeName(), src->name());
                continue;
            }
            std::unique_ptr<Component> nc = c->type()->make();
            nc->set_enabled(c->enabled());
            Component* added = dst->AddComponent(std::move(nc));
            copy.components[c.get()] = added;
            comps.emplace_back(c.get(), added);
        }
    }
    // Values come last because a field may refer to any object or component of the tree, also one
    // later in the order; by now `copy` holds all that were copied.
    for (auto& [srcC, dstC] : comps)
        for (auto& f : srcC->type()->fields) f.copy(*dstC, *srcC, copy);
    return root;
}

bool ReadObject(const json& j, Scene& store, Transform* parent, LoadContext& ctx, GameObject** out);

// The member `key` of the object `j`, or null: one lookup where contains() and
// operator[] take two (the game scene is read at every level end).
const json* Member(const json& j, const char* key) {
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// Position, rotation and scale are local and optional; an absent one keeps its current value,
// which on a template copy is the template's. With a template root at (3,1,0), "position": {"y":
// 5} gives (3,5,0).
bool ReadTransform(const json& j, Transform* t, LoadContext& ctx) {
    // Start from the current values: the {"x": .., "y": ..} form sets only the axes it names.
    if (const json* position = Member(j, "position")) {
        Vector3 v = t->localPosition();
        ctx.field = "position";
        if (!FieldTraits<Vector3>::Read(v, *position, ctx)) return false;
        t->set_localPosition(v);
    }
    if (const json* rotation = Member(j, "rotation")) {
        Quaternion q = t->localRotation();
        ctx.field = "rotation";
        if (!FieldTraits<Quaternion>::Read(q, *rotation, ctx)) return false;
        t->set_localRotation(q);
    }
    if (const json* scale = Member(j, "scale")) {
        Vector3 v = t->localScale();
        ctx.field = "scale";
        if (!FieldTraits<Vector3>::Read(v, *scale, ctx)) return false;
        t->set_localScale(v);
    }
    ctx.field.clear();
    return true;
}

// Builds one entry and then its children, depth first. Meanwhile ctx.object holds the path for
// error messages, such as "Player/Gun" for the child "Gun" of "Player". Success restores the
// caller's path, so the next sibling starts from the parent again, and sets `out`. A failure does
// neither and leaves the objects made so far in `store` for Build to clear.
bool ReadObject(const json& j, Scene& store, Transform* parent, LoadContext& ctx, GameObject** out) {
    std::string savedPath = ctx.object;
    if (!j.is_object()) return ctx.Error("an object must be a JSON object"), false;
    std::string name = "GameObject";
    const json* nameValue = Member(j, "name");
    const json* templateValue = Member(j, "template");
    if (nameValue) {
        if (!nameValue->is_string()) return ctx.Error("'name' must be a text"), false;
        name = nameValue->get<std::string>();
    }
    // For an unnamed template entry the address serves only as the name in error messages; the
    // copy keeps the name of the template's root, as set_name below runs only when "name" is
    // given.
    if (!nameValue && templateValue && templateValue->is_string()) name = templateValue->get<std::string>();
    ctx.object = savedPath.empty() ? name : savedPath + "/" + name;
    // Checked before any object is made, so a misspelt key is an error and not silently ignored.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kObjectKeys.count(it.key())) return ctx.Error("unknown key '" + it.key() + "'"), false;

    GameObject* go = nullptr;
    if (templateValue) {
        if (!templateValue->is_string()) return ctx.Error("'template' must be an address"), false;
        std::string address = templateValue->get<std::string>();
        // A missing asset and one of another type both end as null here. The shared pointer keeps
        // the template alive while it is cloned.
        auto tpl = std::dynamic_pointer_cast<GameObjectTemplate>(ResolveAsset(typeid(GameObjectTemplate), address));
        if (!tpl || !tpl->root()) return ctx.Error("no template at '" + address + "'"), false;
        CopyContext copy;
        go = CloneInto(tpl->root(), store, copy);
        if (parent) go->transform()->SetParent(parent, false);
        if (nameValue) go->set_name(name);
    } else {
        go = GameObject::Create(name, &store);
        if (parent) go->transform()->SetParent(parent, false);
    }

    if (const json* idValue = Member(j, "id")) {
        if (!idValue->is_string()) return ctx.Error("'id' must be a text"), false;
        std::string id = idValue->get<std::string>();
        // Ids are shared by the whole document, so two objects in different subtrees cannot use
        // the same one. Cloning a template adds no ids; the entry's own "id" names the root of the
        // copy.
        if (!ctx.ids.emplace(id, go).second) return ctx.Error("duplicate id '" + id + "'"), false;
    }
    if (const json* tag = Member(j, "tag")) {
        if (!tag->is_string()) return ctx.Error("'tag' must be a text"), false;
        go->set_tag(tag->get<std::string>());
    }
    if (const json* layer = Member(j, "layer")) {
        // The type test has to come first, because get<int> throws on a value such as a text. 0
        // and 31 pass; -1, 32 and 3.0 are refused.
        if (!layer->is_number_integer() || layer->get<int>() < 0 || layer->get<int>() > 31)
            return ctx.Error("'layer' must be a whole number 0..31"), false;
        go->set_layer(layer->get<int>());
    }
    if (const json* active = Member(j, "active")) {
        if (!active->is_boolean()) return ctx.Error("'active' must be true or false"), false;
        go->SetActive(active->get<bool>());
    }
    if (!ReadTransform(j, go->transform(), ctx)) return false;

    if (const json* components = Member(j, "components")) {
        const json& comps = *components;
        if (!comps.is_array()) return ctx.Error("'components' must be a list"), false;
        for (const json& cj : comps) {
            const json* typeValue = cj.is_object() ? Member(cj, "type") : nullptr;
            if (!typeValue || !typeValue->is_string()) return ctx.Error("each component needs a \"type\""), false;
            std::string typeName = typeValue->get<std::string>();
            const ComponentType* type = ComponentRegistry::Get().Find(typeName);
            if (!type) return ctx.Error("unknown component type '" + typeName + "'"), false;
            // On a template copy, settings apply to the component it has already.
            Component* c = templateValue ? FindComponentByTypeName(go, typeName) : nullptr;
            // On a plain object `c` is null here, so each entry asks for a new component; on a
            // template copy only a type not found on it does.
            if (!c) c = go->AddComponent(type->make());
            if (!c) return ctx.Error("cannot add component '" + typeName + "'"), false;
            if (!ReadComponentFields(*c, *type, cj, ctx)) return false;
        }
    }
    if (const json* children = Member(j, "children")) {
        const json& kids = *children;
        if (!kids.is_array()) return ctx.Error("'children' must be a list"), false;
        // On a template copy these children join the ones cloned from the template and do not
        // replace them.
        for (const json& kj : kids) {
            GameObject* child = nullptr;
            // `child` goes unused: the call itself has put the new object under this one.
            if (!ReadObject(kj, store, go->transform(), ctx, &child)) return false;
        }
    }
    ctx.object = savedPath;
    *out = go;
    return true;
}

// The loop walks a separate list of roots, so it is not disturbed when objects leave the store.
void ClearStore(Scene& store) {
    for (GameObject* root : store.GetRootGameObjects()) World::Get().DestroyImmediate(root);
}

}  // namespace

// Adds one message with the current location and leaves stopping to the caller. File "a.json",
// object "Player/Gun" and field "mass" give "a.json: object 'Player/Gun', field 'mass': " and then
// the message; empty parts are left out, and an empty file name becomes "(data)".
void LoadContext::Error(std::string_view message) {
    std::string e = file.empty() ? std::string("(data)") : file;
    if (!object.empty()) e += ": object '" + object + "'";
    if (!field.empty()) e += ", field '" + field + "'";
    e += ": ";
    e += message;
    errors.push_back(std::move(e));
}

namespace {

bool ReadBytes(const std::string& path, std::string* bytes, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot open the file";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // Tests `in` and not `ss`: an empty file sets the fail bit of `ss`, yet was read correctly and
    // yields empty bytes for the parser to judge.
    if (in.bad()) {
        if (error) *error = path + ": cannot read the file";
        return false;
    }
    *bytes = std::move(ss).str();
    return true;
}

}  // namespace

// The document is const because it may be shared with other callers; ReadJsonFile gives a copy the
// caller owns and may change.
std::shared_ptr<const json> SceneData::ReadJsonFileShared(const std::string& path, std::string* error) {
    std::string bytes;
    if (!ReadBytes(path, &bytes, error)) return nullptr;
    std::string why;
    auto doc = ParsedJsonCache::Parse(path, bytes, &why);
    if (!doc && error) *error = path + ": " + why;
    return doc;
}

// `out` is written only on success, and `error`, which may be null, only on failure.
bool SceneData::ReadJsonFile(const std::string& path, json* out, std::string* error) {
    std::string bytes;
    if (!ReadBytes(path, &bytes, error)) return false;
    std::string why;
    std::optional<json> j = ParseBoundedJson(bytes, &why);
    if (!j) {
        if (error) *error = path + ": " + why;
        return false;
    }
    *out = std::move(*j);
    return true;
}

bool SceneData::Build(const json& doc, const std::string& file, Scene& store, std::vector<GameObject*>* roots,
                      std::string* error) {
    LoadContext ctx;
    ctx.file = file;
    std::vector<GameObject*> made;
    bool ok = true;
    // The order of the tests matters: operator[] on a const document must not be used with a key
    // that is absent.
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        ctx.Error("expected { \"objects\": [...] }");
        ok = false;
    } else {
        for (const json& oj : doc["objects"]) {
            GameObject* go = nullptr;
            if (!ReadObject(oj, store, nullptr, ctx, &go)) {
                ok = false;
                break;
            }
            made.push_back(go);
        }
    }
    if (ok) {
        ctx.object.clear();
        ctx.field.clear();
        // Fixups wait until ctx.ids is complete, so an object may be referred to before the
        // document defines it. They all run, even after one has failed.
        for (auto& fix : ctx.fixups) fix();
        // A fixup reports failure only by adding an error.
        ok = ctx.errors.empty();
    }
    if (!ok) {
        if (error) *error = ctx.errors.empty() ? file + ": bad data" : ctx.errors.front();
        // Clears every root in the store, not just those made by this call, so `store` should hold
        // nothing the caller wants to keep.
        ClearStore(store);
        return false;
    }
    if (roots) *roots = std::move(made);
    return true;
}

// Both lists are taken before anything moves: Release erases from the list that objects() returns,
// and afterwards `from` has no roots left to find. Placing waits until the last object has moved,
// so the first component woken finds the whole set in `to`.
void SceneData::Transfer(Scene& from, Scene& to) {
    std::vector<GameObject*> roots = from.GetRootGameObjects();
    std::vector<GameObject*> all;
    for (auto& o : from.objects()) all.push_back(o.get());
    for (GameObject* o : all) to.Adopt(from.Release(o));
    // A root that no longer belongs to `to`, for instance moved while an earlier one was placed,
    // is skipped.
    if (to.isLive())
        for (GameObject* r : roots)
            if (r->scene() == &to) World::Get().Place(r);
}

// ---------------------------------------------------------------------------
// Templates

GameObjectTemplate::GameObjectTemplate() : store_(std::make_unique<Scene>("template", "", -1, false)) {}

// Takes the objects down through the World while their store still exists.
GameObjectTemplate::~GameObjectTemplate() {
    if (store_) ClearStore(*store_);
}

// Builds into the template's own store, so returning null also frees whatever was built. Two roots
// in "a.json" give "a.json: a template needs exactly one root object, found 2".
std::shared_ptr<GameObjectTemplate> GameObjectTemplate::FromJson(const json& doc, const std::string& file, std::string* error) {
    std::shared_ptr<GameObjectTemplate> t(new GameObjectTemplate());
    std::vector<GameObject*> roots;
    if (!SceneData::Build(doc, file, *t->store_, &roots, error)) return nullptr;
    if (roots.size() != 1) {
        if (error) *error = file + ": a template needs exactly one root object, found " + std::to_string(roots.size());
        return nullptr;
    }
    t->root_ = roots.front();
    t->set_name(t->root_->name());
    return t;
}

std::shared_ptr<GameObjectTemplate> GameObjectTemplate::FromFile(const std::string& path, std::string* error) {
    json doc;
    if (!SceneData::ReadJsonFile(path, &doc, error)) return nullptr;
    return FromJson(doc, path, error);
}

// ---------------------------------------------------------------------------
// Instantiate

namespace {

// World position and rotation for the root of a copy; CopyTree takes it by pointer, null meaning
// that none was asked for.
struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// The common path of the Instantiate functions: clone into a staging scene, move to the target,
// parent, pose, then activate and place. `copy` belongs to the caller, who can look up in it what
// each source became.
GameObject* CopyTree(const GameObject* original, Transform* parent, bool worldPositionStays, const Pose* pose,
                     CopyContext& copy) {
    if (!original) return nullptr;
    World& w = World::Get();
    Scene* target = parent ? parent->gameObject()->scene() : w.activeScene();
    // With neither a parent nor an active scene, a new live one is made to hold the copy.
    if (!target) target = w.CreateScene("Untitled", "", -1, true);
    Scene staging("staging", "", -1, false);
    GameObject* root = CloneInto(original, staging, copy);
    root->set_name(original->name() + "(Clone)");

    // Parent and pose first, so Awake sees where the copy is: the root stays
    // inactive until it is in place (re-parenting into a live scene would
    // otherwise wake it early).
    const bool active = root->activeSelf();
    root->SetActive(false);
    std::vector<GameObject*> all;
    for (auto& o : staging.objects()) all.push_back(o.get());
    // Every object has to leave `staging`, which destroys what it still owns when this function
    // returns.
    for (GameObject* o : all) target->Adopt(staging.Release(o));
    if (parent) root->transform()->SetParent(parent, false);
    // A child at local (0,1,0) under an unrotated, unscaled parent at (5,0,0) would land at
    // (0,1,0) as a root copy; this puts it at (5,1,0). Scale stays the copied local one.
    if (parent ? worldPositionStays : original->transform()->parent() != nullptr) {
        // A root copy of a child, or worldPositionStays: where the original is.
        root->transform()->set_position(original->transform()->position());
        root->transform()->set_rotation(original->transform()->rotation());
    }
    // Comes last, so a given pose wins over the original's; it is in world space even under a
    // parent.
    if (pose) {
        root->transform()->set_position(pose->position);
        root->transform()->set_rotation(pose->rotation);
    }
    // The copy of an inactive original stays inactive.
    root->SetActive(active);
    if (target->isLive()) w.Place(root);
    return root;
}

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    CopyContext copy;
    return CopyTree(original, parent, worldPositionStays, nullptr, copy);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    CopyContext copy;
    Pose pose{position, rotation};
    // worldPositionStays can be false, as the pose overrides its effect.
    return CopyTree(original, parent, false, &pose, copy);
}

GameObject* Instantiate(const GameObjectTemplate* tpl, Transform* parent, bool worldPositionStays) {
    if (!tpl || !tpl->root()) {
        Log::Error("Instantiate: no template");
        return nullptr;
    }
    GameObject* go = Instantiate(tpl->root(), parent, worldPositionStays);
    // Replaces the "(Clone)" name, so a template "Coin" gives "Coin"; this happens after the copy
    // has been placed.
    if (go) go->set_name(tpl->root()->name());
    return go;
}

namespace detail {
// Copies the component's whole object with its subtree and finds the counterpart through the
// source-to-copy map.
Component* InstantiateComponent(const Component* c, Transform* parent, bool worldPositionStays) {
    if (!c) return nullptr;
    CopyContext copy;
    GameObject* go = CopyTree(c->gameObject(), parent, worldPositionStays, nullptr, copy);
    if (!go) return nullptr;
    // The component's own object is the root of the copy, so the root's transform is the
    // counterpart.
    if (dynamic_cast<const Transform*>(c)) return go->transform();
    auto it = copy.components.find(c);
    // A component of an unregistered type was not copied: the result is null although the new
    // object exists.
    return it == copy.components.end() ? nullptr : it->second;
}
}  // namespace detail

}  // namespace platform
