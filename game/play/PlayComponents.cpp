/*
 * Registers the component types the game scene needs: the platform's groups, then the screens,
 * then level play with the gimmicks last. It can be called repeatedly, but the calls above the
 * guard run each time and those below it only on the first call.
 */
#include "game/play/PlayComponents.h"

#include "game/play/ButtonListener.h"
#include "game/play/GameManager.h"
#include "game/play/GoalCelebration.h"
#include "game/play/HintButton.h"
#include "game/play/LevelCamera.h"
#include "game/play/Map.h"
#include "game/play/MapArt.h"
#include "game/play/Player.h"
#include "game/play/RegisterGimmicks.h"
#include "game/screens/RegisterScreens.h"
#include "game/state/AudioManager.h"
#include "game/state/aniState.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSetup.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UIComponents.h"

namespace game {

void RegisterPlayComponents() {
    platform::RegisterPhysicsComponents();
    platform::RegisterAnimComponents();
    platform::RegisterUIComponents();
    platform::RegisterRenderComponents();
    platform::AudioSetup::Register();
    RegisterScreens();
    // Once only: a type registered again would replace the record live components use.
    static bool done = false;
    // A new level component belongs below this check, unless its own registration tolerates being
    // repeated as the calls above must.
    if (done) return;
    done = true;
    Map::Register();
    Player::Register();
    ButtonListener::Register();
    GameManager::Register();
    MapArt::Register();
    LevelView::Register();
    LevelCamera::Register();
    GoalCelebration::Register();
    HintButton::Register();
    AudioManager::Register();
    aniState::Register();
    // The gimmicks share the guard, so they too are registered once.
    RegisterGimmickComponents();
}

}  // namespace game
