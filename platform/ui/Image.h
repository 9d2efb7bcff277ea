#pragma once
#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform {

/// A UI picture: a sprite tinted by the colour (a plain rectangle without one).
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
};

}  // namespace platform
