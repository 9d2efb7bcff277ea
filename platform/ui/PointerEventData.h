#pragma once
#include "platform/core/Vector2.h"

namespace platform {

class GameObject;

/// What a pointer handler is told about the event (screen pixels, origin bottom-left).
/// Pointers are valid for the duration of the call only.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    /// Where the pointer went down.
    Vector2 pressPosition;
    /// The object that received the press (null before one did).
    GameObject* pointerPress = nullptr;
    /// The topmost raycast target under the pointer now (null for none).
    GameObject* pointerCurrentRaycast = nullptr;
};

}  // namespace platform
