#pragma once
#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

/// Where text sits in its rect.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

/// A UI label. Data gives the alignment as its number (0 UpperLeft .. 8 LowerRight).
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace platform
