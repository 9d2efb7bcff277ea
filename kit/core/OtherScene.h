#pragma once
#include "platform/engine/Component.h"

namespace platform {
class DebugGui;
}

namespace kit {

/// The kit's test page: two buttons drawn in every debug UI pass while the
/// component is enabled: one reloads the kit's demo scene, one sends a test
/// event straight to ThinkingData (with an empty app id).
class OtherScene : public platform::Component {
public:
    static constexpr const char* SceneName = "KitDemo";
    static constexpr const char* LoadCaption = "Load Scene";
    static constexpr const char* EventCaption = "Send TD Event";
    static constexpr const char* EventName = "kit_test_event";
    static constexpr const char* EventProperty = "kit_test_property";
    static constexpr const char* EventValue = "kit test value";

    void OnEnable() override;
    void OnDisable() override;
    void OnGUI(platform::DebugGui& gui);

private:
    int drawer_ = 0;
};

}  // namespace kit
