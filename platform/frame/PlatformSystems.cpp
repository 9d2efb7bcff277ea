#include "platform/frame/PlatformSystems.h"

#include "platform/anim/Animator.h"
#include "platform/assets/AssetSystem.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/EventSystem.h"

namespace platform {

SystemList PlatformSystems() {
    SystemList list;
    list.Set(SystemSlot::Pointer, std::make_unique<EventSystem>())
        .Set(SystemSlot::Assets, std::make_unique<AssetSystem>())
        .Set(SystemSlot::Animation, MakeAnimatorSystem())
        .Set(SystemSlot::Tweens, std::make_unique<TweenSystem>())
        .Set(SystemSlot::Physics, std::make_unique<PhysicsSystem>())
        .Set(SystemSlot::Scenes, SceneManager::MakeLoadSystem());
    return list;
}

}  // namespace platform
