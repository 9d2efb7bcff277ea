#pragma once
#include "platform/engine/Component.h"

namespace platform {

class GameObject;

/// Alpha and input switches for a whole subtree. Groups multiply down the tree:
/// an element's alpha is the product of every group at or above it; it is
/// interactable / blocks raycasts only while every such group is.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// Product of the alphas of the enabled groups at or above `go`.
    static float AlphaAt(const GameObject* go);
    static bool InteractableAt(const GameObject* go);
    static bool BlocksRaycastsAt(const GameObject* go);
};

}  // namespace platform
