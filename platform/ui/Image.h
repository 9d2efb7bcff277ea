#pragma once
#include <memory>

#include "platform/ui/FillAmount.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"

namespace platform {

/// A UI picture: a sprite tinted by the colour (a plain rectangle without one).
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    /// Share of the picture drawn, filling horizontally from the left (progress bars).
    FillAmount fillAmount = 1.0f;

    /// The part of `rect` that is drawn: its left fillAmount of the width.
    Rect FilledRect(const Rect& rect) const { return {rect.x, rect.y, rect.width * fillAmount, rect.height}; }
};

}  // namespace platform
