/*
 * Runs an event's calls, first those stored in data and then the listeners added by code, and
 * reads and copies the stored ones. A stored call holds only a target and names; FindMethod
 * resolves them both when the data loads and again at each Invoke, so the two agree on what counts
 * as callable. Loading has two stages: Read checks and fills the list, then a queued fix-up checks
 * the methods once the targets are known.
 */
#include "platform/ui/UIEvent.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/GuardedCall.h"

namespace platform {
namespace {

// The first match in component order wins. `owner` is written only on success, so callers must
// test the result before using it.
const ComponentMethod* FindMethod(GameObject* go, const PersistentCall& call, Component** owner) {
    for (auto& c : go->components()) {
        const ComponentType* t = c->type();
        // A component queued for destruction no longer counts, so a call may fall through to a
        // later component with the same method.
        if (!t || c->destroyQueued()) continue;
        if (!call.component.empty() && t->name != call.component) continue;
        if (const ComponentMethod* m = t->FindMethod(call.method)) {
            *owner = c.get();
            return m;
        }
    }
    return nullptr;
}

}  // namespace

int UIEvent::AddListener(Listener listener) {
    // Ids count up and are not reused after a removal, so removing the same id twice cannot hit a
    // newer listener.
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void UIEvent::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void UIEvent::RemoveAllListeners() { listeners_.clear(); }

void UIEvent::Invoke() {
    // Copies: a call may add or remove listeners, or destroy the event's owner.
    const std::vector<PersistentCall> calls = persistentCalls;
    // A listener removed by an earlier call still runs this once from the copy, so what it
    // captured must live until Invoke returns.
    const std::vector<Entry> listeners = listeners_;
    for (const PersistentCall& call : calls) {
        // Resolved just before its own call, not up front, so a target lost through an earlier
        // call is noticed here.
        GameObject* go = call.target.get();
        if (!go) {
            Log::Warningf("event call '{}' skipped: its target is gone", call.method);
            continue;
        }
        Component* owner = nullptr;
        const ComponentMethod* m = FindMethod(go, call, &owner);
        if (!m) {
            Log::Warningf("event call skipped: '{}' has no registered method '{}'{}", go->name(), call.method,
                          call.component.empty() ? "" : " on " + call.component);
            continue;
        }
        GuardedCall([&] { (*m)(*owner); }, [&] { return "event call '" + call.method + "' on '" + go->name() + "'"; });
    }
    for (const Entry& l : listeners) {
        // AddListener accepts an empty function; calling one would throw, so it is passed over.
        if (l.fn) GuardedCall(l.fn, [] { return std::string("event listener"); });
    }
}

bool FieldTraits<UIEvent>::Read(UIEvent& v, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) return ctx.Error("expected a list of calls [{\"target\": {\"ref\": \"id\"}, \"method\": \"Name\"}]"), false;
    // Check every entry before queueing any reference fix-up, so a bad list leaves nothing behind.
    for (const auto& e : j) {
        if (!e.is_object()) return ctx.Error("each call must be an object"), false;
        if (!e.contains("method") || !e["method"].is_string() || e["method"].get<std::string>().empty())
            return ctx.Error("each call needs a \"method\" name"), false;
        if (e.contains("component") && !e["component"].is_string())
            return ctx.Error("a call's \"component\" must be a type name"), false;
        if (!e.contains("target")) return ctx.Error("each call needs a \"target\" reference"), false;
        const auto& t = e["target"];
        // A null target is accepted as data; the method check below then has nothing to look at
        // and skips that call.
        if (!t.is_null() && (!t.is_object() || !t.contains("ref") || !t["ref"].is_string()))
            return ctx.Error("a call's \"target\" must be a reference {\"ref\": \"id\"} or null"), false;
    }
    v.persistentCalls.clear();
    v.persistentCalls.resize(j.size());  // not resized again: the fix-ups below point into it
    for (std::size_t i = 0; i < j.size(); ++i) {
        PersistentCall& call = v.persistentCalls[i];
        call.method = j[i]["method"].get<std::string>();
        // A missing "component" becomes the empty string, which FindMethod takes as any component
        // type.
        call.component = j[i].value("component", std::string());
        if (!RefTraits<GameObject>::Read([&call](GameObject* go) { call.target = go; }, j[i]["target"], ctx)) return false;
    }
    // Once the targets are set: a method no component of its target has is an
    // error of the data, found when it loads rather than when it is clicked.
    ctx.fixups.push_back([&v, &ctx, object = ctx.object, field = ctx.field] {
        // This runs after Read has returned, so `v` and `ctx` must stay alive and in place until
        // then. The object and field names were captured by value because `ctx` moves on to other
        // fields in the meantime.
        for (const PersistentCall& call : v.persistentCalls) {
            GameObject* go = call.target.get();
            Component* owner = nullptr;
            if (!go || FindMethod(go, call, &owner)) continue;
            // The saved names are put back for the error message and cleared afterwards, so they
            // do not stick to later messages.
            ctx.object = object;
            ctx.field = field;
            ctx.Error("the call's target '" + go->name() + "' has no registered method '" + call.method + "'" +
                      (call.component.empty() ? "" : " on " + call.component));
            ctx.object.clear();
            ctx.field.clear();
        }
    });
    return true;
}

// The list in `d` is replaced, while its own code listeners stay. `d` and `s` must be different
// events, since clearing `d` comes first.
void FieldTraits<UIEvent>::Copy(UIEvent& d, const UIEvent& s, const CopyContext& ctx) {
    d.persistentCalls.clear();
    for (const PersistentCall& c : s.persistentCalls)
        d.persistentCalls.push_back({Handle<GameObject>(ctx.Remap(c.target.get())), c.component, c.method});
}

}  // namespace platform
