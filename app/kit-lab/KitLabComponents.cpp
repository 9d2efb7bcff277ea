/*
 * Ties text names to the kit's C++ component types, their fields and their button handlers, in the
 * registry that ComponentRegistry::Get() hands out. The platform's render and UI types are
 * registered first, through their own functions, then the kit's. No state is kept here, so the
 * function has to run before anything looks these names up in the registry.
 */
#include "app/kit-lab/KitLabComponents.h"

#include "kit/core/OtherScene.h"
#include "kit/core/ZBAdmobNative.h"
#include "kit/core/ZBLoginDemoView.h"
#include "kit/core/ZBNative.h"
#include "kit/core/ZBToast.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UIComponents.h"

namespace kitlab {

void RegisterKitLabComponents() {
    platform::RegisterRenderComponents();
    platform::RegisterUIComponents();
    auto& r = platform::ComponentRegistry::Get();
    // The string and the member pointer are separate: renaming the C++ member breaks the build
    // here, but a changed string still compiles and only alters the name used for lookup.
    r.Register<kit::ZBToast>("ZBToast").Field("toastText", &kit::ZBToast::toastText);
    r.Register<kit::OtherScene>("OtherScene");
    using Login = kit::ZBLoginDemoView;
    // Kept in a variable because the handlers are added to this same registration in the loop
    // below.
    auto login = r.Register<Login>("ZBLoginDemoView");
    login.Field("mLoginScreenView", &Login::mLoginScreenView)
        .Field("mNoLoginScreenView", &Login::mNoLoginScreenView)
        .Field("mGameView", &Login::mGameView)
        .Field("bindAccountGP", &Login::bindAccountGP)
        .Field("bindAccountApple", &Login::bindAccountApple)
        .Field("bindAccountPGS", &Login::bindAccountPGS)
        .Field("forceBind01", &Login::forceBind01)
        .Field("forceBind02", &Login::forceBind02)
        .Field("currAccountText", &Login::currAccountText)
        .Field("bindAccountText", &Login::bindAccountText);
    // The pair type is spelled out because a braced list of names and member pointers has no type
    // to deduce. It also fixes the signature: a handler listed here must be a non-static member
    // that takes no arguments and returns void, or the list does not compile.
    for (auto [name, method] : std::initializer_list<std::pair<const char*, void (Login::*)()>>{
             {"ButtonEvent_BindGPAccount", &Login::ButtonEvent_BindGPAccount},
             {"ButtonEvent_Logout", &Login::ButtonEvent_Logout},
             {"ButtonEvent_ForceBindAccount01", &Login::ButtonEvent_ForceBindAccount01},
             {"ButtonEvent_ForceBindAccount02", &Login::ButtonEvent_ForceBindAccount02},
             {"ButtonEvent_AppleLogin", &Login::ButtonEvent_AppleLogin},
             {"ButtonEvent_BindAppleAccount", &Login::ButtonEvent_BindAppleAccount},
             {"ButtonEvent_GoogleLogin", &Login::ButtonEvent_GoogleLogin},
             {"ButtonEvent_FBLogin", &Login::ButtonEvent_FBLogin},
             {"ButtonEvent_AutoLogin", &Login::ButtonEvent_AutoLogin},
             {"ButtonEvent_DeleteAccount", &Login::ButtonEvent_DeleteAccount},
             {"ButtonEvent_GuestLogin", &Login::ButtonEvent_GuestLogin},
             {"ButtonEvent_BindPGSAccount", &Login::ButtonEvent_BindPGSAccount},
             {"ButtonEvent_GameCenterLogin", &Login::ButtonEvent_GameCenterLogin},
             {"ButtonEvent_OnOpenAccountMenuGPGame", &Login::ButtonEvent_OnOpenAccountMenuGPGame},
             {"ButtonEvent_GameCenterAutoLogin", &Login::ButtonEvent_GameCenterAutoLogin},
             {"ButtonEvent_PGSLogin", &Login::ButtonEvent_PGSLogin},
             {"ButtonEvent_OnOpenAccountMenu", &Login::ButtonEvent_OnOpenAccountMenu},
             {"ButtonEvent_Back", &Login::ButtonEvent_Back},
             {"ButtonEvent_GetCurrentAccount", &Login::ButtonEvent_GetCurrentAccount},
             {"ButtonEvent_PGSAutoLogin", &Login::ButtonEvent_PGSAutoLogin},
         }) {
        login.Method(name, method);
    }
    // Registered by type name alone: with no Field or Method call, this line exposes no members by
    // name.
    r.Register<kit::ZBAdmobNative>("ZBAdmobNative");
    r.Register<kit::ZBNative>("ZBNative");
}

}  // namespace kitlab
