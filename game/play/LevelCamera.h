#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace game {

class Map;

/// On a level map's root: the height band of the map (local units) that the
/// player must see, from the lowest floor, trap or gimmick to the highest.
class LevelView : public platform::Component {
public:
    float bottom = 0.0f;
    float top = 0.0f;

    static void Register();
};

/// Frames the running level: after the level flow has sized the camera, it
/// widens and moves the view so the map's LevelView band sits in the open
/// screen between the top bar and the control strip, which would otherwise
/// cover floors and traps. A pure view change: nothing in the world moves.
class LevelCamera : public platform::Component {
public:
    /// Screen kept for the top bar and for the control strip, in pixels of
    /// the 1920-high reference screen.
    float barHeight = 330.0f;
    float stripHeight = 320.0f;

    struct Frame {
        float size = 0;     // orthographic size
        float centreY = 0;  // the camera's world y
    };
    /// The smallest view of at least `baseSize` that shows world heights
    /// [bottom, top] between `stripPx` and `screenH - barPx` (pixels from the
    /// bottom), `bottom` on the strip.
    static Frame FrameBand(float bottom, float top, float baseSize, float screenH, float stripPx, float barPx);

    void LateUpdate() override;

    static void Register();
};

}  // namespace game
