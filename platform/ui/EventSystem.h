#pragma once
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Input.h"

namespace platform {

class GameObject;
class Graphic;

/// Turns this frame's pointer events (Input::pointerEvents) into pointer calls
/// on components, at the start of each frame before Update.
///
/// - Down: hit test for the topmost raycast target under the pointer, in draw
///   order (root canvases by sortingOrder, children after parents, siblings in
///   order). The press goes to the nearest object at or above the hit that has
///   an active, enabled component with HandlesPointerEvents(); every such
///   component of that object gets OnPointerDown. A hit with no handler above
///   it swallows the press.
/// - Up: OnPointerUp goes to the object that received that pointer's press, also
///   when the pointer moved off it; then OnPointerClick, only when the handler
///   under the pointer at release is that same object.
/// Each pointer id is paired on its own, so two fingers on one element each get
/// their own up. A press whose object was destroyed meanwhile gets no up.
class EventSystem : public EngineSystem {
public:
    /// The one in the World's Pointer slot (a broken invariant when there is none).
    static EventSystem& Get();
    EventSystem() = default;

    /// Every raycast target under the point, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
    /// The object that will receive pointer calls for a hit at this point (null for none).
    GameObject* HandlerAt(Vector2 screenPoint) const;
    /// The object holding the press of `pointerId` (null when it is up).
    GameObject* PressedObject(int pointerId) const;

    /// Dispatches one event now (the frame loop calls this for each queued event).
    void Process(const PointerEvent& e);

    /// `listener` is called at each frame begin right after the pointer calls,
    /// so input that is not a pointer (keys pressing on-screen buttons) reaches
    /// its handlers at the same point of the frame as a touch. Returns its id
    /// (unique across event systems, so a stale id removes nothing else).
    int AddInputListener(std::function<void()> listener);
    void RemoveInputListener(int id);

    void OnFrameBegin() override;
    void OnReset() override;

private:
    struct Press {
        Handle<GameObject> target;
        Vector2 pressPosition;
    };
    void Release(int pointerId, Vector2 position, bool allowClick);
    std::map<int, Press> presses_;
    std::map<int, std::function<void()>> inputListeners_;
};

}  // namespace platform
