/*
 * Keeps lists of shared actions in one static map by code, and runs a code's list when its event
 * arrives. Actions are compared by pointer, so a caller has to keep the Action it registered in
 * order to remove it later.
 */
#include "kit/core/ZBNativeCallback.h"

#include <algorithm>

namespace kit {

ZBNativeCallback::Action ZBNativeCallback::MakeAction(std::function<void(const std::string&)> fn) {
    return std::make_shared<const std::function<void(const std::string&)>>(std::move(fn));
}

void ZBNativeCallback::RegisterAction(int code, Action action) {
    if (!action) return;
    callbacks[code].push_back(std::move(action));
}

void ZBNativeCallback::UnRegisterAction(int code, const Action& action) {
    auto it = callbacks.find(code);
    if (it == callbacks.end()) return;
    auto& list = it->second;
    auto last = std::find(list.rbegin(), list.rend(), action);
    // A reverse iterator's base() lies one past its element, so next(last).base() points at the
    // match itself: in {a, b, a} removing a erases index 2.
    if (last != list.rend()) list.erase(std::next(last).base());
}

bool ZBNativeCallback::Dispatch(int code, const std::string& text) {
    auto it = callbacks.find(code);
    if (it == callbacks.end() || it->second.empty()) return false;
    const std::vector<Action> actions = it->second;  // an action may change the registry
    for (const Action& a : actions) (*a)(text);
    return true;
}

bool ZBNativeCallback::HasEntry(int code) { return callbacks.count(code) > 0; }
void ZBNativeCallback::Clear() { callbacks.clear(); }

}  // namespace kit
