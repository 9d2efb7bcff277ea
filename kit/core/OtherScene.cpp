/*
 * Registers a debug drawer while the component is enabled and draws two buttons through it, one
 * loading a scene and one tracking an event.
 */
#include "kit/core/OtherScene.h"

#include "platform/engine/Handle.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/DebugGui.h"
#include "platform/services/Services.h"

namespace kit {

void OtherScene::OnEnable() {
    // The drawer holds a handle instead of a raw pointer and tests it on each call, so a call
    // after the component is gone draws nothing.
    platform::Handle<OtherScene> self(this);
    drawer_ = platform::DebugGui::AddDrawer([self](platform::DebugGui& gui) {
        if (OtherScene* page = self.get()) page->OnGUI(gui);
    });
}

void OtherScene::OnDisable() {
    platform::DebugGui::RemoveDrawer(drawer_);
    // Forgets the removed drawer's number, so a later disable does not pass it again.
    drawer_ = 0;
}

void OtherScene::OnGUI(platform::DebugGui& gui) {
    platform::GuiStyle style;
    style.fontSize = 28;
    style.textColor = {0, 0, 0, 1};
    style.background = {0.9f, 0.9f, 0.9f, 1};
    style.align = platform::GuiStyle::Align::Center;
    if (gui.Button({20, 40, 300, 50}, LoadCaption, style)) platform::SceneManager::LoadScene(SceneName);
    if (gui.Button({340, 40, 300, 50}, EventCaption, style)) {
        // Straight to the client's default instance (no app id), past the kit's analytics.
        nlohmann::ordered_json properties = nlohmann::ordered_json::object();
        properties[EventProperty] = EventValue;
        platform::Services::ThinkingData().Track(EventName, properties);
    }
}

}  // namespace kit
