#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace platform {
class CanvasGroup;
class Transform;
}  // namespace platform

namespace game {

/// Base of every screen: the open animation (background fades in while the
/// content pops past full size and settles), the immediate hide, and the
/// animated close with the close-button sound. A screen is a component on its
/// own object; `allUI` and `bg` are set in the scene or template.
///
/// Screens overriding one ShowUI overload should add `using UI::ShowUI;` so the
/// others stay visible. The tweens started here belong to the tween engine and
/// die with their targets. Every show, hide and close first kills the running
/// tweens of this screen's `bg` and `allUI` (and with them a close's pending
/// hide), so the last call wins: a screen opened during its close stays open.
class UI : public platform::Component {
public:
    /// Root of the content; the animations set its uniform local scale.
    platform::Handle<platform::Transform> allUI;
    /// Opacity of the background subtree; the animations set its alpha.
    platform::Handle<platform::CanvasGroup> bg;

    /// Seconds of the fade and of the pop to kPopScale; the settle to 1 takes kSettleSeconds.
    static constexpr float kOpenSeconds = 0.2f;
    static constexpr float kPopScale = 1.1f;
    static constexpr float kSettleSeconds = 0.1f;
    static constexpr float kCloseSeconds = 0.2f;

    /// Activates the screen and plays the open animation (again when already shown).
    virtual void ShowUI();
    /// As ShowUI(); the flag is not used.
    virtual void ShowUI(bool isWin);
    /// As ShowUI(); the callbacks are neither kept nor called.
    virtual void ShowUI(std::function<void()> YesCall, std::function<void()> NoCall);
    /// As ShowUI(); the text is not used by the base.
    virtual void ShowUI(std::string msg);
    /// Keeps a text literal on the text overload (it would otherwise pick the bool one).
    void ShowUI(const char* msg) { ShowUI(std::string(msg ? msg : "")); }
    /// Stops the screen's animations and deactivates its object at once: no sound.
    virtual void HideUI();
    /// Close-button sound and close animation, then HideUI() (through its virtual slot).
    virtual void CloseMe();

private:
    void UIAni();
    /// Kills the tweens on this screen's own background group and content node only.
    void StopAnimations();
};

}  // namespace game
