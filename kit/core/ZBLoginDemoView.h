#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace kit {

/// The kit's account demo panel: its buttons only write their own lines to the
/// kit log (or, for a few, to the engine log); nothing signs in.
class ZBLoginDemoView : public platform::Component {
public:
    platform::Handle<platform::GameObject> mLoginScreenView, mNoLoginScreenView, mGameView;
    platform::Handle<platform::GameObject> bindAccountGP, bindAccountApple, bindAccountPGS, forceBind01, forceBind02;
    platform::Handle<platform::Text> currAccountText, bindAccountText;

    void Start() override;

    void ButtonEvent_BindGPAccount();
    void ButtonEvent_Logout();
    void ButtonEvent_ForceBindAccount01();
    void ButtonEvent_ForceBindAccount02();
    void ButtonEvent_AppleLogin();
    void ButtonEvent_BindAppleAccount();
    void ButtonEvent_GoogleLogin();
    void ButtonEvent_FBLogin();
    void ButtonEvent_AutoLogin();
    void ButtonEvent_DeleteAccount();
    void ButtonEvent_GuestLogin();
    void ButtonEvent_BindPGSAccount();
    // These write to the engine log, whatever the kit's debug switch.
    void ButtonEvent_GameCenterLogin();
    void ButtonEvent_OnOpenAccountMenuGPGame();
    void ButtonEvent_GameCenterAutoLogin();
    void ButtonEvent_PGSLogin();
    void ButtonEvent_OnOpenAccountMenu();
    /// Logs, then hides the panel's own object.
    void ButtonEvent_Back();
    // No effect.
    void OpenWithLoginScreen(bool hasLoginScreen);
    void ButtonEvent_GetCurrentAccount();
    void ButtonEvent_PGSAutoLogin();
    void SetBindAccountText();
    void SetCurrAccountText();
    void RefershBindBtns();
    void DeleteCallback();
    void EnterGame();
};

}  // namespace kit
