#pragma once
#include <optional>
#include <string>

#include "kit/core/ZBSingleton.h"
#include "platform/ui/Rect.h"

namespace platform {
class Camera;
}

namespace kit {

/// Native ads, drawn by the host app into a rectangle of the game's screen
/// through the native bridge; only outside review mode and with a native unit
/// (ZBStaticParams::NativeUnitId). Main thread only.
class ZBNativeAd : public ZBSingleton<ZBNativeAd> {
public:
    /// The native load event (the front's own text).
    static constexpr const char* NativeLoadEvent = "native_load";

    void LoadNative();
    /// Asks the host to draw the ad in `pRect` (screen pixels) of the slot drawn
    /// by `pCam` at `pAdPos`. A rectangle partly off the screen is cut to the
    /// screen; one with no part on it, or without a size, shows nothing.
    void ShowNative(const platform::Rect& pRect, const platform::Camera* pCam, const std::string& pAdPos);
    void RemoveNative();
    bool IsNativeReady();
    void SetNativeCallback() {}
    void OnNativeCallback(const std::string&) {}

    /// `rect` cut to a screen of `width` x `height` pixels; nullopt when nothing of it is on the screen.
    static std::optional<platform::Rect> OnScreen(const platform::Rect& rect, float width, float height);

private:
    /// In review mode or without a unit (the empty test logs its error).
    static bool Refused();
};

}  // namespace kit
