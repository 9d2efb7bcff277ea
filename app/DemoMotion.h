#pragma once
#include "platform/core/Vector3.h"
#include "platform/engine/Component.h"

namespace game {

/// The demo scene's component: moves and turns its object, logs where it is,
/// and can end the run after some game time.
class DemoMotion : public platform::Component {
public:
    platform::Vector3 velocity;  ///< metres per second, world axes
    platform::Vector3 spin;      ///< degrees per second, own axes
    float logEvery = 0;          ///< seconds of game time between log lines; 0: no log
    float quitAfter = 0;         ///< seconds of game time, then Application::Quit(0); 0: never

    void Update() override;

    /// Registers the type as "DemoMotion" for scene data.
    static void Register();

private:
    double nextLog_ = 0;
};

}  // namespace game
