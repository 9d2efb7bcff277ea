#include "kit/core/ZBLoginDemoView.h"

#include "kit/core/ZBDebugger.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace kit {

void ZBLoginDemoView::Start() { ZBDebugger::LogDebug("login demo: start"); }

void ZBLoginDemoView::ButtonEvent_BindGPAccount() { ZBDebugger::LogDebug("login demo: bind Google Play account"); }
void ZBLoginDemoView::ButtonEvent_Logout() { ZBDebugger::LogDebug("login demo: log out"); }
void ZBLoginDemoView::ButtonEvent_ForceBindAccount01() { ZBDebugger::LogDebug("login demo: force bind account 1"); }
void ZBLoginDemoView::ButtonEvent_ForceBindAccount02() { ZBDebugger::LogDebug("login demo: force bind account 2"); }
void ZBLoginDemoView::ButtonEvent_AppleLogin() { ZBDebugger::LogDebug("login demo: Apple login"); }
void ZBLoginDemoView::ButtonEvent_BindAppleAccount() { ZBDebugger::LogDebug("login demo: bind Apple account"); }
void ZBLoginDemoView::ButtonEvent_GoogleLogin() { ZBDebugger::LogDebug("login demo: Google login"); }
void ZBLoginDemoView::ButtonEvent_FBLogin() { ZBDebugger::LogDebug("login demo: Facebook login"); }
void ZBLoginDemoView::ButtonEvent_AutoLogin() { ZBDebugger::LogDebug("login demo: auto login"); }
void ZBLoginDemoView::ButtonEvent_DeleteAccount() { ZBDebugger::LogDebug("login demo: delete account"); }
void ZBLoginDemoView::ButtonEvent_GuestLogin() { ZBDebugger::LogDebug("login demo: guest login"); }
void ZBLoginDemoView::ButtonEvent_BindPGSAccount() { ZBDebugger::LogDebug("login demo: bind Play Games account"); }

void ZBLoginDemoView::ButtonEvent_GameCenterLogin() { platform::Log::Info("login demo: Game Center login"); }
void ZBLoginDemoView::ButtonEvent_OnOpenAccountMenuGPGame() {
    platform::Log::Info("login demo: open the Play Games account menu");
}
void ZBLoginDemoView::ButtonEvent_GameCenterAutoLogin() { platform::Log::Info("login demo: Game Center auto login"); }
void ZBLoginDemoView::ButtonEvent_PGSLogin() { platform::Log::Info("login demo: Play Games login"); }
void ZBLoginDemoView::ButtonEvent_OnOpenAccountMenu() { platform::Log::Info("login demo: open the account menu"); }

void ZBLoginDemoView::ButtonEvent_Back() {
    ZBDebugger::LogDebug("login demo: back");
    gameObject()->SetActive(false);
}

void ZBLoginDemoView::OpenWithLoginScreen(bool) {}
void ZBLoginDemoView::ButtonEvent_GetCurrentAccount() {}
void ZBLoginDemoView::ButtonEvent_PGSAutoLogin() {}
void ZBLoginDemoView::SetBindAccountText() {}
void ZBLoginDemoView::SetCurrAccountText() {}
void ZBLoginDemoView::RefershBindBtns() {}
void ZBLoginDemoView::DeleteCallback() {}
void ZBLoginDemoView::EnterGame() {}

}  // namespace kit
