#pragma once
#include "platform/engine/Component.h"
#include "platform/ui/UIEvent.h"

namespace platform {

/// A clickable element: runs onClick when a pointer is pressed and released
/// over it (see EventSystem), while it and every canvas group above it are
/// interactable and it is active and enabled.
class Button : public Component {
public:
    bool interactable = true;
    UIEvent onClick;

    /// Interactable here and in every group above.
    bool IsInteractable() const;

    bool HandlesPointerEvents() const override { return true; }
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace platform
