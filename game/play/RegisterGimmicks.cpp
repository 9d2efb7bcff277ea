/*
 * Runs the gimmicks' own registration functions a single time per process, from one explicit list.
 * A new gimmick has to be added here before level data can place it by name.
 */
#include "game/play/RegisterGimmicks.h"

#include "game/play/BrokenWall.h"
#include "game/play/ButtonEvent.h"
#include "game/play/ClimbOnWalls.h"
#include "game/play/CoinCopy.h"
#include "game/play/CoinPickup.h"
#include "game/play/DebugOptions.h"
#include "game/play/EventWall.h"
#include "game/play/Level25ButtonEvent.h"
#include "game/play/Map27.h"
#include "game/play/Map28ButtonEvent.h"
#include "game/play/Portal.h"
#include "game/play/Spring.h"
#include "game/play/Test.h"
#include "game/play/WallWalkerAndJumper.h"

namespace game {

void RegisterGimmickComponents() {
    // Once only: registering a type again would replace the record live components use.
    static bool done = false;
    if (done) return;
    // Set before the calls, so even a repeated call made during registration returns at once.
    done = true;
    BrokenWall::Register();
    ButtonEvent::Register();
    Map27::Register();
    Map28ButtonEvent::Register();
    EventWall::Register();
    Test::Register();
    Portal::Register();
    Level25ButtonEvent::Register();
    WallWalkerAndJumper::Register();
    ClimbOnWalls::Register();
    Spring::Register();
    // Goes to the console's option list, unlike the component registrations around it.
    DebugOptions::RegisterWithConsole();
    CoinPickup::Register();
    CoinCopy::Register();
}

}  // namespace game
