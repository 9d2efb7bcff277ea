#pragma once

namespace platform {

/// The size of the drawing surface in pixels (origin bottom-left).
/// Headless runs and tests set it; the window sets it when it opens or resizes.
/// Main thread only.
class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    static int width() { return width_; }
    static int height() { return height_; }
    /// Width over height; 0 while the height is 0.
    static float aspect() { return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 0.0f; }
    /// Negative sizes are refused (logged, size kept); 0 is allowed (a minimised window).
    static void SetResolution(int width, int height);
    /// Back to 1080x1920 (tests).
    static void Reset();

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

}  // namespace platform
