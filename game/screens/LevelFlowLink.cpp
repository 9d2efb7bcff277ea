/*
 * Looks up an operation of the running level by its registered name and runs it on the flow
 * object. The flow is read from the game state on each call, so no pointer to it is kept here
 * between calls.
 */
#include "game/screens/LevelFlowLink.h"

#include "game/play/GameManager.h"
#include "game/state/GameSet.h"
#include "platform/core/Log.h"
#include "platform/engine/ComponentRegistry.h"

namespace game {

GameManager* LevelFlowLink::Current() { return GameSet::instance().gameManager.get(); }

bool LevelFlowLink::Call(std::string_view method) {
    GameManager* gm = Current();
    if (!gm) {
        platform::Log::Warningf("{} not called: no level is running", method);
        return false;
    }
    const platform::ComponentType* type = gm->type();
    // By name, not by C++ type: the type's identity lives in the level play library.
    if (!type) type = platform::ComponentRegistry::Get().Find("GameManager");
    // A missing type record ends in the same error as an unknown name.
    const platform::ComponentMethod* m = type ? type->FindMethod(method) : nullptr;
    if (!m) {
        platform::Log::Errorf("{} not called: the level flow has no such registered operation", method);
        return false;
    }
    (*m)(*gm);
    return true;
}

}  // namespace game
