/*
 * Enters the screen types into the component registry under the names by which their fields and
 * calls are found. The screen base goes first, then the types that bring their own Register, then
 * those whose records are written out here. A static flag makes later calls return at once.
 */
#include "game/screens/RegisterScreens.h"

#include "game/screens/ClickSound.h"
#include "game/screens/GameOverUI.h"
#include "game/screens/GameUI.h"
#include "game/screens/InitUI.h"
#include "game/screens/Loading.h"
#include "game/screens/MainPageUI.h"
#include "game/screens/ScreenComponents.h"
#include "game/screens/SettingUI.h"
#include "game/screens/StartCalls.h"
#include "game/screens/StoreUI.h"
#include "game/screens/UI_anim_Bt.h"
#include "platform/anim/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void RegisterScreens() {
    // Once: registering a type again replaces the record its live components point to.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterScreenComponents();  // the base first: the screens take over its fields
    // Asks for the base registration itself as well, so it does not depend on being called from
    // here.
    GameOverUI::Register();
    ClickSound::Register();
    StartCalls::Register();
    auto& r = platform::ComponentRegistry::Get();
    // The strings are lookup names: renaming a member in C++ leaves them as they are, and changing
    // a string cuts off whatever refers to it.
    r.Register<Loading>("Loading")
        .Field("progressBar", &Loading::progressBar)
        .Field("progressText", &Loading::progressText)
        .Field("fadeDuration", &Loading::fadeDuration)
        .Field("sceneName", &Loading::sceneName);
    // LoadAllAsset and SetDownloadState take arguments and are not listed, so this record offers
    // only CheckAB by name.
    r.Register<InitUI>("InitUI")
        .Field("DownLoadBarLab", &InitUI::DownLoadBarLab)
        .Field("DownLoadBar", &InitUI::DownLoadBar)
        .Field("StateLab", &InitUI::StateLab)
        .Method("CheckAB", &InitUI::CheckAB);
    // ShowUI is overloaded, and the cast picks the version without arguments; the bare member name
    // would be ambiguous.
    r.Register<GameUI>("GameUI").Base<UI>().Method("ShowUI", static_cast<void (GameUI::*)()>(&GameUI::ShowUI));
    // Adds no names of its own to those of the base record.
    r.Register<StoreUI>("StoreUI").Base<UI>();
    // Connect is left out: it is given its function and screens by code when the level starts.
    r.Register<MainPageUI>("MainPageUI")
        .Base<UI>()
        .Method("ShowUI", static_cast<void (MainPageUI::*)()>(&MainPageUI::ShowUI))
        .Method("StartGameClick", &MainPageUI::StartGameClick)
        .Method("OpenSettingClick", &MainPageUI::OpenSettingClick)
        .Method("OpenStoreClick", &MainPageUI::OpenStoreClick);
    r.Register<SettingUI>("SettingUI")
        .Base<UI>()
        .Field("audioOnNode", &SettingUI::audioOnNode)
        .Field("audioOffNode", &SettingUI::audioOffNode)
        .Field("shakeOnNode", &SettingUI::shakeOnNode)
        .Field("shakeOffNode", &SettingUI::shakeOffNode)
        .Method("ShowUI", static_cast<void (SettingUI::*)()>(&SettingUI::ShowUI))
        .Method("SetUIState", &SettingUI::SetUIState)
        .Method("ChangeAudioClick", &SettingUI::ChangeAudioClick)
        .Method("ChangeShakeClick", &SettingUI::ChangeShakeClick)
        .Method("InFoClick", &SettingUI::InFoClick);
    r.Register<UI_anim_Bt>("UI_anim_Bt");  // its animator is found, never set
}

}  // namespace game
