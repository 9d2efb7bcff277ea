#include "app/kit-lab/KitLabComponents.h"

#include "kit/core/OtherScene.h"
#include "kit/core/ZBAdmobNative.h"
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
    r.Register<kit::ZBToast>("ZBToast").Field("toastText", &kit::ZBToast::toastText);
    r.Register<kit::OtherScene>("OtherScene");
    r.Register<kit::ZBAdmobNative>("ZBAdmobNative");
    r.Register<kit::ZBNative>("ZBNative");
}

}  // namespace kitlab
