#pragma once
#include <algorithm>
#include <cmath>

#include "platform/core/Vector2.h"

namespace platform {

/// Where a fixed-size picture (the phone screen) sits inside a window of
/// another shape: scaled to fit whole, centred, with bars on the two free
/// sides. Window coordinates have their origin top-left, y down; screen
/// coordinates are pixels of the picture, origin bottom-left.
struct Letterbox {
    /// The picture's area in the window (window units).
    float x = 0, y = 0, width = 0, height = 0;

    /// Fits a `pictureW` x `pictureH` picture into the window; empty when either size is not positive.
    static Letterbox Fit(float pictureW, float pictureH, float windowW, float windowH) {
        if (pictureW <= 0 || pictureH <= 0 || windowW <= 0 || windowH <= 0) return {};
        const float scale = std::min(windowW / pictureW, windowH / pictureH);
        Letterbox b;
        b.width = pictureW * scale;
        b.height = pictureH * scale;
        b.x = (windowW - b.width) * 0.5f;
        b.y = (windowH - b.height) * 0.5f;
        return b;
    }

    bool empty() const { return width <= 0 || height <= 0; }
    /// True when the window point lies on the picture (edges included).
    bool Contains(float wx, float wy) const {
        return !empty() && wx >= x && wx <= x + width && wy >= y && wy <= y + height;
    }
    /// The picture point under a window point; points on the bars map past the picture's edges.
    Vector2 ToScreen(float wx, float wy, float pictureW, float pictureH) const {
        if (empty()) return {0, 0};
        return {(wx - x) * pictureW / width, pictureH - (wy - y) * pictureH / height};
    }
    /// Same, clamped onto the picture (for releases and moves over the bars).
    Vector2 ToScreenClamped(float wx, float wy, float pictureW, float pictureH) const {
        Vector2 p = ToScreen(wx, wy, pictureW, pictureH);
        return {std::clamp(p.x, 0.0f, pictureW), std::clamp(p.y, 0.0f, pictureH)};
    }
};

}  // namespace platform
