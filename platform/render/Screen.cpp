/*
 * Holds the writes to the shared surface size: a pair with either value negative is refused whole,
 * so width and height change together.
 */
#include "platform/render/Screen.h"

#include "platform/core/Log.h"

namespace platform {

void Screen::SetResolution(int width, int height) {
    if (width < 0 || height < 0) {
        Log::Warningf("screen size {}x{} refused: sizes cannot be negative", width, height);
        return;
    }
    width_ = width;
    height_ = height;
}

void Screen::Reset() {
    width_ = kDefaultWidth;
    height_ = kDefaultHeight;
}

}  // namespace platform
